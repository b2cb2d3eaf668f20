// AudioManager: the game's sounds: one-shot effect clips and the rising note scale.
#include "feedback/AudioManager.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace {
// Game time is a float that sums frame lengths, so a gap meant to be exactly n
// periods can come out a hair short; this much is forgiven.
constexpr float TIME_TOLERANCE = 1e-4f;
}  // namespace

// --- playing

void AudioManager::PlayFireballClip() {
    PlayOn(m_shortSounds, m_fireball);
    m_lastNotePlayedTime = Now();
}

void AudioManager::PlayExitFever() {
    PlayOn(m_shortSounds, m_exitFever);
}

void AudioManager::PlayScale() {
    const float now = Now();
    m_blockSemitone = NextSemitone(m_blockSemitone, m_lastNotePlayedTime, now, m_chromaticScaleDecayTime);
    m_lastNotePlayedTime = now;
    if (m_scale) m_scale->SetPitch(PitchOf(m_blockSemitone));
    PlayOn(m_scale, m_blockDestroyed);
}

void AudioManager::PlayLevelCompletedClip() {
    PlayOn(m_shortSounds, m_levelCompleted);
}

void AudioManager::PlayLevelFailedClip() {
    PlayOn(m_shortSounds, m_levelFailed);
}

// --- the scale

float AudioManager::PitchOf(int semitone) {
    return std::pow(SEMITONE_RATIO, static_cast<float>(semitone));
}

int AudioManager::NextSemitone(int semitone, float lastNoteTime, float now, float decayTime) {
    // Whole decay periods of silence, truncated toward zero. A decay time that
    // is not positive never lets the scale sink (the loader refuses one).
    double fall = 0.0;
    if (decayTime > 0.0f)
        fall = std::trunc((static_cast<double>(now) - lastNoteTime + TIME_TOLERANCE) / decayTime);
    const double next = static_cast<double>(semitone) + 1.0 - fall;
    return next >= 0.0 && next <= MAX_SEMITONE ? static_cast<int>(next) : 0;
}

// --- helpers

float AudioManager::Now() const {
    return GetEngine().clock.Time();
}

void AudioManager::PlayOn(AudioSource* source, const AudioClip* clip) {
    if (source && clip) m_pendingClips.Add(GetEngine().Get<AfterFrame>(), {source, clip});
}

void AudioManager::PlayClip(void* /*manager*/, const PendingClip& pending) {
    pending.source->PlayOneShot(pending.clip);
}

// --- hooks

void AudioManager::OnApplicationPause(bool paused) {
    if (paused) m_pendingClips.Drop(GetEngine().Get<AfterFrame>());
}

void AudioManager::OnDestroy() { m_pendingClips.Drop(GetEngine().Get<AfterFrame>()); }
