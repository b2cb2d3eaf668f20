// AudioSource: one-shots on the Audio service's voices.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// --- playing

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    Audio* audio = Service();
    if (!audio) return;
    // Must come before the two checks below, so that finished voices neither block a repeat nor
    // use up a slot.
    ForgetFinished();
    const long frame = GetEngine().clock.FrameCount();
    // The same clip asked for twice in one frame sounds once; the first call's volume scale
    // stands.
    for (int i = 0; i < m_voiceCount; ++i)
        if (m_voices[i].clip == clip && m_voices[i].frame == frame) return;
    // New voices are appended and ForgetFinished keeps their order, so slot 0 is the oldest: it is
    // stopped and the rest move down one.
    if (m_voiceCount == kMaxVoices) {
        audio->Backend().Stop(m_voices[0].id);
        std::move(m_voices.begin() + 1, m_voices.begin() + m_voiceCount, m_voices.begin());
        --m_voiceCount;
    }
    const float scale = volumeScale >= 0.0f ? volumeScale : 0.0f;
    const AudioBackend::VoiceId id = audio->Backend().Play(*clip, this, m_pitch, GainFor(scale));
    if (!id) return;
    // A sound started during an application pause is held at its beginning until
    // OnApplicationPause(false) resumes it with the others.
    if (m_paused) audio->Backend().Pause(id);
    m_voices[m_voiceCount++] = {id, scale, clip, frame};
}

void AudioSource::Stop() {
    if (Audio* audio = Live())
        for (int i = 0; i < m_voiceCount; ++i) audio->Backend().Stop(m_voices[i].id);
    m_voiceCount = 0;
}

bool AudioSource::IsPlaying() const {
    Audio* audio = Live();
    if (!audio) return false;
    for (int i = 0; i < m_voiceCount; ++i)
        if (audio->Backend().IsPlaying(m_voices[i].id)) return true;
    return false;
}

// --- settings

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch > kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;  // NaN reads as the lowest
    Audio* audio = Live();
    if (!audio) return;
    for (int i = 0; i < m_voiceCount; ++i) audio->Backend().SetPitch(m_voices[i].id, m_pitch);
}

void AudioSource::SetVolume(float volume) {
    m_volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    ApplyGain();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyGain();
}

// The scale is kept per voice, so a later volume change preserves the balance: volume 0.5 with
// scale 0.5 gives 0.25.
float AudioSource::GainFor(float volumeScale) const {
    return m_mute ? 0.0f : m_volume * volumeScale;
}

void AudioSource::ApplyGain() {
    Audio* audio = Live();
    if (!audio) return;
    for (int i = 0; i < m_voiceCount; ++i)
        audio->Backend().SetGain(m_voices[i].id, GainFor(m_voices[i].volumeScale));
}

// Closes the gaps in place: of three voices with the middle one finished, the third moves to slot
// 1 and the count becomes 2. It uses m_audio unchecked, so call it only after Service() has
// returned a service.
void AudioSource::ForgetFinished() {
    int kept = 0;
    for (int i = 0; i < m_voiceCount; ++i)
        if (m_audio->Backend().IsPlaying(m_voices[i].id)) m_voices[kept++] = m_voices[i];
    m_voiceCount = kept;
}

// Looks the service up until one is found, then keeps to that one: once its life token expires,
// the result stays null and no other is sought.
Audio* AudioSource::Service() {
    if (m_audio) {
        if (!m_audioLife.expired()) return m_audio;
        m_voiceCount = 0;  // the service has gone, and its voices with it
        return nullptr;
    }
    m_audio = GetEngine().Get<Audio>();
    if (m_audio) {
        m_audioLife = m_audio->LifeToken();
    } else if (!m_warned) {
        m_warned = true;
        GetEngine().log.Warning("audio: the sound source on \"" + GetGameObject().Name() +
                                "\" finds no Audio service and stays silent");
    }
    return m_audio;
}

// --- hooks

void AudioSource::Awake() {
    Service();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::OnApplicationPause(bool paused) {
    // Recorded before the service check, since PlayOneShot reads it for sounds started later.
    m_paused = paused;
    Audio* audio = Live();
    if (!audio) return;
    for (int i = 0; i < m_voiceCount; ++i) {
        if (paused)
            audio->Backend().Pause(m_voices[i].id);
        else
            audio->Backend().Resume(m_voices[i].id);
    }
}
