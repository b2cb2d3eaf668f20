// NullAudioBackend: the sound device that plays nothing. It keeps the same
// voices and timing as a real one (a clip sounds for its length over the
// pitch, as Advance passes time) and records every sound asked of it, so
// tests can check what was played, and a machine without a sound card runs on.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/audio/AudioBackend.h"

/// One sound as it was started.
struct PlayedSound {
    const AudioClip* clip = nullptr;
    const AudioSource* source = nullptr;  // nullptr when started without one
    float pitch = 1.0f;
    float gain = 1.0f;
};

class NullAudioBackend : public AudioBackend {
public:
    /// The record keeps the latest this many sounds.
    static constexpr std::size_t kMaxRecorded = 4096;

    NullAudioBackend() { m_played.reserve(kMaxRecorded); }
    const char* Name() const override { return "null"; }

    bool Upload(AudioClip& clip) override;
    void Release(AudioClip& clip) override;

    VoiceId Play(const AudioClip& clip, const AudioSource* source, float pitch, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterGain(float gain) override { m_masterGain = gain; }
    void Advance(float seconds) override;

    // --- what was played, oldest first
    const std::vector<PlayedSound>& Played() const { return m_played; }
    /// Every sound started since the last ClearPlayed, even those dropped from the record.
    std::size_t TotalPlayed() const { return m_total; }
    void ClearPlayed() {
        m_played.clear();
        m_total = 0;
    }
    /// A voice as it sounds now (changes since its start included).
    struct VoiceState {
        const AudioClip* clip = nullptr;
        const AudioSource* source = nullptr;
        float pitch = 1.0f;
        float gain = 1.0f;
        bool paused = false;
    };
    /// The voices sounding or paused right now, oldest first.
    std::vector<VoiceState> ActiveVoices() const;
    int PlayingCount() const;
    float MasterGain() const { return m_masterGain; }

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        const AudioSource* source = nullptr;
        std::uint32_t generation = 0;
        float remaining = 0.0f;  // seconds of the clip left, at pitch 1
        float pitch = 1.0f;
        float gain = 1.0f;
        bool paused = false;
        std::uint64_t order = 0;  // when it started, for stealing the oldest
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::array<Voice, kVoices> m_voices{};
    std::uint64_t m_started = 0;
    std::uint32_t m_nextBuffer = 1;
    float m_masterGain = 1.0f;
    std::vector<PlayedSound> m_played;
    std::size_t m_total = 0;
};
