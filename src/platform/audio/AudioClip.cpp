// AudioClip: a named block of mono PCM.
#include "platform/audio/AudioClip.h"

// Keeps the frame count apart from the samples, so that a Silent clip, which holds none, still has
// a length.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_frameCount(m_samples.size()),
      m_sampleRate(sampleRate > 0 ? sampleRate : 44100) {}

std::unique_ptr<AudioClip> AudioClip::Silent(std::string name, std::size_t frameCount, int sampleRate) {
    auto clip = std::make_unique<AudioClip>(std::move(name), std::vector<std::int16_t>(), sampleRate);
    clip->m_frameCount = frameCount;
    return clip;
}

// The rate stays, so the new count alone sets Length: 22050 samples at 44100 Hz give 0.5 s.
void AudioClip::TakeSamples(std::vector<std::int16_t> samples) {
    m_samples = std::move(samples);
    m_frameCount = m_samples.size();
}
