// FeedbackManager: answers the game's moments with sounds and haptic pulses, as the player's switches allow.
#include "feedback/FeedbackManager.h"

#include "feedback/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"

namespace {
// Game time is a float that sums frame lengths, so a hit meant to come exactly
// one interval after the last can come out a hair early; this much is forgiven.
constexpr float INTERVAL_TOLERANCE = 1e-4f;

bool ReadSwitch(const Engine& engine, const char* key) {
    return engine.prefs.GetInt(key, 1) == 1;
}
}  // namespace

// --- switches

bool FeedbackManager::AudioEnabled() const {
    return ReadSwitch(GetEngine(), AUDIO);
}

void FeedbackManager::SetAudioEnabled(bool enabled) {
    GetEngine().prefs.SetInt(AUDIO, enabled ? 1 : 0);
}

bool FeedbackManager::VibrationEnabled() const {
    return ReadSwitch(GetEngine(), VIBR);
}

void FeedbackManager::SetVibrationEnabled(bool enabled) {
    GetEngine().prefs.SetInt(VIBR, enabled ? 1 : 0);
}

// --- game moments

void FeedbackManager::OnEnterSmokeMode() {
    if (VibrationEnabled()) Vibrate(HapticPattern::LightImpact);
}

void FeedbackManager::OnEnterFireMode() {
    if (AudioEnabled() && m_audioManager) m_audioManager->PlayFireballClip();
    if (VibrationEnabled()) Vibrate(HapticPattern::MediumImpact);
}

void FeedbackManager::OnDeathConeHitted() {
    if (AudioEnabled() && m_audioManager) m_audioManager->PlayExitFever();
    if (VibrationEnabled()) Vibrate(HapticPattern::MediumImpact);
}

void FeedbackManager::OnDeathBlockHitted() {
    if (AudioEnabled() && m_audioManager) m_audioManager->PlayExitFever();
    if (VibrationEnabled()) Vibrate(HapticPattern::MediumImpact);
}

void FeedbackManager::OnNeutralBlockHitted() {
    const float now = GetEngine().clock.Time();
    if (now - m_lastFeedbackTime + INTERVAL_TOLERANCE < m_minSecondsInterval) return;
    m_lastFeedbackTime = now;
    if (AudioEnabled() && m_audioManager) m_audioManager->PlayScale();
    if (VibrationEnabled()) Vibrate(HapticPattern::LightImpact);
}

void FeedbackManager::OnLevelPassed() {
    if (AudioEnabled() && m_audioManager) m_audioManager->PlayLevelCompletedClip();
    if (VibrationEnabled()) Vibrate(HapticPattern::Success);
}

void FeedbackManager::OnLevelFailed() {
    if (AudioEnabled() && m_audioManager) m_audioManager->PlayLevelFailedClip();
    if (VibrationEnabled()) Vibrate(HapticPattern::Failure);
}

// --- hooks

void FeedbackManager::Awake() {
    m_haptics = GetEngine().Get<Haptics>();
}

void FeedbackManager::OnApplicationPause(bool paused) {
    if (paused) m_pendingPulses.Drop(GetEngine().Get<AfterFrame>());
}

void FeedbackManager::OnDestroy() { m_pendingPulses.Drop(GetEngine().Get<AfterFrame>()); }

// --- helpers

Haptics* FeedbackManager::HapticsService() {
    // Looked up again only while there is none (a service registered after the scene started).
    if (!m_haptics) m_haptics = GetEngine().Get<Haptics>();
    return m_haptics;
}

void FeedbackManager::Vibrate(HapticPattern pattern) {
    if (HapticsService()) m_pendingPulses.Add(GetEngine().Get<AfterFrame>(), pattern);
}

void FeedbackManager::PlayPulse(void* manager, const HapticPattern& pattern) {
    if (Haptics* haptics = static_cast<FeedbackManager*>(manager)->HapticsService())
        haptics->Play(pattern, /*plainFallback=*/false);
}
