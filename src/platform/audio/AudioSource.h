// AudioSource: a component that plays clips. One-shots layer over whatever
// the source is already playing; nothing is cut off (up to kMaxVoices at
// once, past which the oldest makes room). The same clip asked for twice in
// one frame plays once: two game rules answering one moment must not double
// its loudness. The source's pitch and volume
// apply to everything it plays, including sounds already under way.
//
// It plays through the engine's Audio service; with none registered it
// stays silent and says so once.
#pragma once

#include <array>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

class Audio;
class AudioClip;

class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;
    /// As many sounds as the device has voices: a source stops none of its
    /// own while the device has room (past that the device's oldest makes room).
    static constexpr int kMaxVoices = AudioBackend::kVoices;

    // --- playing
    /// Plays `clip` once at `volumeScale` (>= 0) times the source's volume,
    /// over whatever plays. Nothing happens for a nullptr clip, while the
    /// source is disabled or its object inactive, or when this source already
    /// started `clip` in this frame.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    /// Silences everything this source plays.
    void Stop();
    /// Any sound of this source still sounding (or paused in the background).
    bool IsPlaying() const;

    // --- settings
    float Pitch() const { return m_pitch; }
    /// 1 plays as recorded, 2 an octave up; kept within kMinPitch..kMaxPitch.
    void SetPitch(float pitch);
    float Volume() const { return m_volume; }
    /// 0..1.
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);

    // --- hooks
    void Awake() override;
    /// A disabled source falls silent.
    void OnDisable() override;
    void OnDestroy() override;
    /// In the background the sounds wait, and go on when the game is back.
    void OnApplicationPause(bool paused) override;

private:
    struct Voice {
        AudioBackend::VoiceId id = 0;
        float volumeScale = 1.0f;
        const AudioClip* clip = nullptr;
        long frame = -1;  // the clock's frame it started in
    };
    /// The service, or nullptr when there is none (or it has gone).
    Audio* Service();
    /// The service if it was found and is still there.
    Audio* Live() const { return m_audio && !m_audioLife.expired() ? m_audio : nullptr; }
    float GainFor(float volumeScale) const;
    void ForgetFinished();
    void ApplyGain();

    Audio* m_audio = nullptr;
    std::weak_ptr<const Audio*> m_audioLife;
    bool m_warned = false;
    float m_pitch = 1.0f;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_paused = false;
    std::array<Voice, kMaxVoices> m_voices{};
    int m_voiceCount = 0;
};
