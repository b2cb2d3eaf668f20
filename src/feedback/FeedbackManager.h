// FeedbackManager: the one entry point for the game's moments (smoke, fire,
// block hits, fever lost, death, a won level); answers each with a sound and a
// haptic pulse, as the player's two switches allow.
#pragma once

#include "platform/core/AfterFrameQueue.h"
#include "platform/core/Component.h"
#include "platform/haptics/HapticPattern.h"

class AudioManager;
class Haptics;

/// Responsible for: the sound ("audio") and vibration ("vibr") switches, kept
/// in the engine's prefs and read afresh on every use; which sound and which
/// haptic pattern answers each game moment; throttling block-hit feedback on
/// scaled game time. Sounds go through AudioManager, patterns through the
/// engine's Haptics service (with no plain-vibration fall-back).
class FeedbackManager : public Component {
public:
    /// Preference keys of the two switches; a stored 1 means on, a missing key reads as on.
    static constexpr const char* AUDIO = "audio";
    static constexpr const char* VIBR = "vibr";

    // --- assembly (before the scene starts)
    /// Seconds of game time, >= 0: the shortest gap between two block-hit feedbacks.
    void SetMinSecondsInterval(float seconds) { m_minSecondsInterval = seconds; }
    float MinSecondsInterval() const { return m_minSecondsInterval; }
    /// Plays the sounds; not owned. Without one, moments only vibrate.
    void SetAudioManager(AudioManager* audioManager) { m_audioManager = audioManager; }
    AudioManager* GetAudioManager() const { return m_audioManager; }

    // --- the player's switches (not cached; writing does not save the prefs)
    bool AudioEnabled() const;
    void SetAudioEnabled(bool enabled);
    bool VibrationEnabled() const;
    void SetVibrationEnabled(bool enabled);

    // --- game moments: the sound first (when sound is on), then the pattern (when vibration is on)
    /// Light impact; no sound.
    void OnEnterSmokeMode();
    /// Fireball sound, medium impact.
    void OnEnterFireMode();
    /// Leaving fire: fever-lost sound, medium impact.
    void OnDeathConeHitted();
    /// A block that ends the fever: fever-lost sound, medium impact.
    void OnDeathBlockHitted();
    /// A block broken on fire: the next note of the scale, light impact. Does
    /// nothing at all when less than the minimum interval has passed since the
    /// last hit that got through; a hit that gets through restarts the
    /// interval whatever the switches say.
    void OnNeutralBlockHitted();
    /// Level-won sound, success pattern.
    void OnLevelPassed();
    /// Death sound, failure pattern.
    void OnLevelFailed();
    /// Passing a checkpoint has no sound or pattern of its own.
    void OnCheckpointPassed() {}

    /// Game time (seconds) of the last block hit that passed the throttle; 0 before any.
    float LastFeedbackTime() const { return m_lastFeedbackTime; }

    // --- hooks
    /// Finds the Haptics service.
    void Awake() override;
    /// Pulses still waiting for the after-frame task are dropped: the moment is gone.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    /// The pulse at once, or, where the host has an AfterFrame (the browser's
    /// page, whose vibration call takes a throttled frame milliseconds), in
    /// the task right after this frame, with the frame's other pulses in order.
    void Vibrate(HapticPattern pattern);
    Haptics* HapticsService();
    static void PlayPulse(void* manager, const HapticPattern& pattern);

    float m_minSecondsInterval = 0.0f;  // seconds of game time, >= 0
    AudioManager* m_audioManager = nullptr;
    float m_lastFeedbackTime = 0.0f;  // seconds of game time
    Haptics* m_haptics = nullptr;
    AfterFrameQueue<HapticPattern, 4> m_pendingPulses{this, &PlayPulse};  // a frame's moments; more are dropped
};
