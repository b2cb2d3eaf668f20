// AudioClip: a named block of mono PCM.
#include "platform/audio/AudioClip.h"

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_sampleRate(sampleRate > 0 ? sampleRate : 44100) {}
