// AudioBackend: what the Audio service asks of a sound device: uploaded
// clips and a fixed set of voices that play them. Voices are named by ids
// that go stale when the voice is reused, so an old id never controls a
// newer sound. Every call comes from the main thread.
#pragma once

#include <cstdint>

class AudioClip;
class AudioSource;

class AudioBackend {
public:
    using VoiceId = std::uint32_t;  // 0: no voice
    static constexpr int kVoices = 32;

    virtual ~AudioBackend() = default;
    /// "openal" or "null".
    virtual const char* Name() const = 0;

    // --- clips
    /// Uploads the clip's samples and sets its backend buffer; false on failure.
    virtual bool Upload(AudioClip& clip) = 0;
    /// Frees the clip's upload; the clip must not be playing.
    virtual void Release(AudioClip& clip) = 0;

    // --- voices
    /// Starts the clip on a free voice (the oldest sound makes room when all
    /// are busy) at `pitch` (> 0, 1 = as recorded) and `gain` (0..1).
    /// `source` is who asked, for the record; it may be nullptr.
    virtual VoiceId Play(const AudioClip& clip, const AudioSource* source, float pitch, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Still sounding, or paused with sound left.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    /// Loudness of everything, 0..1.
    virtual void SetMasterGain(float gain) = 0;
    /// Lets `seconds` of wall time pass (the null backend's playback clock).
    virtual void Advance(float seconds) {}

protected:
    // A voice id packs the voice's slot (low 8 bits, slot + 1) and how many
    // times the slot has been handed out (the rest).
    static VoiceId MakeVoiceId(int slot, std::uint32_t generation) {
        return (generation << 8) | static_cast<VoiceId>(slot + 1);
    }
    /// The slot of `voice`, or -1 for 0 and ids out of range.
    static int SlotOf(VoiceId voice) {
        const int slot = static_cast<int>(voice & 0xffu) - 1;
        return slot >= 0 && slot < kVoices ? slot : -1;
    }
    static std::uint32_t GenerationOf(VoiceId voice) { return voice >> 8; }
};
