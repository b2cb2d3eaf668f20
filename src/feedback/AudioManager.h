// AudioManager: the game's sounds: one-shot effect clips and the rising note scale of blocks broken on fire.
#pragma once

#include "platform/core/AfterFrameQueue.h"
#include "platform/core/Component.h"

class AudioClip;
class AudioSource;

/// Responsible for: playing each effect clip once on the short-sounds source
/// (layered over what it plays), and the note scale on its own source: each
/// note one semitone above the last, sinking one semitone per decay period of
/// silence, never below the bottom, and starting again at the bottom after the
/// top (index 48, pitch about 16). Times are scaled game time, so the scale
/// stands still while the game is frozen. Clips and sources are not owned.
/// Where the host has an AfterFrame (the browser's page, whose sound calls
/// take a throttled frame milliseconds) a frame's clips start in the task
/// right after it, in order; the scale's pitch and its times move in the
/// frame. A pause drops clips still waiting.
class AudioManager : public Component {
public:
    static constexpr int MAX_SEMITONE = 48;
    /// Pitch ratio of one semitone, as the scale has always used it (not quite 2^(1/12)).
    static constexpr float SEMITONE_RATIO = 1.05946f;

    // --- assembly (before the scene starts); a missing clip or source plays nothing
    void SetLevelCompletedClip(const AudioClip* clip) { m_levelCompleted = clip; }
    void SetLevelFailedClip(const AudioClip* clip) { m_levelFailed = clip; }
    void SetFireballClip(const AudioClip* clip) { m_fireball = clip; }
    void SetExitFeverClip(const AudioClip* clip) { m_exitFever = clip; }
    /// One note of the scale, played at the note's pitch.
    void SetBlockDestroyedClip(const AudioClip* clip) { m_blockDestroyed = clip; }
    /// Seconds of game time, > 0: silence after which the scale sinks one semitone.
    void SetChromaticScaleDecayTime(float seconds) { m_chromaticScaleDecayTime = seconds; }
    /// Plays the effect clips at its own pitch.
    void SetShortSounds(AudioSource* source) { m_shortSounds = source; }
    /// Plays the notes; its pitch is set before each one.
    void SetScale(AudioSource* source) { m_scale = source; }

    // --- playing
    /// The fire-entry clip; restarts the scale's decay clock without moving the scale.
    void PlayFireballClip();
    /// The fever-lost clip.
    void PlayExitFever();
    /// The next note of the scale.
    void PlayScale();
    /// Back to the bottom of the scale (every new level and every retry).
    void ResetScale() { m_blockSemitone = 0; }
    void PlayLevelCompletedClip();
    void PlayLevelFailedClip();

    // --- reading
    /// Current semitone of the scale, 0..MAX_SEMITONE.
    int BlockSemitone() const { return m_blockSemitone; }
    /// Game time (seconds) of the last note or fireball clip; 0 before any.
    float LastNotePlayedTime() const { return m_lastNotePlayedTime; }
    float ChromaticScaleDecayTime() const { return m_chromaticScaleDecayTime; }
    /// The scale's pitch at `semitone`: SEMITONE_RATIO to that power, in single precision.
    static float PitchOf(int semitone);
    /// The semitone the next note lands on after the current one at `semitone`,
    /// played `lastNoteTime` seconds and now at `now` (both game time).
    static int NextSemitone(int semitone, float lastNoteTime, float now, float decayTime);

    // --- hooks
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    float Now() const;
    struct PendingClip {
        AudioSource* source;
        const AudioClip* clip;
    };
    void PlayOn(AudioSource* source, const AudioClip* clip);
    static void PlayClip(void* manager, const PendingClip& pending);

    const AudioClip* m_levelCompleted = nullptr;
    const AudioClip* m_levelFailed = nullptr;
    const AudioClip* m_fireball = nullptr;
    const AudioClip* m_exitFever = nullptr;
    const AudioClip* m_blockDestroyed = nullptr;
    float m_chromaticScaleDecayTime = 0.0f;  // seconds, > 0
    AudioSource* m_shortSounds = nullptr;
    AudioSource* m_scale = nullptr;
    float m_lastNotePlayedTime = 0.0f;  // seconds of game time
    int m_blockSemitone = 0;            // 0..MAX_SEMITONE
    AfterFrameQueue<PendingClip, 8> m_pendingClips{this, &PlayClip};  // a frame's moments; more are dropped
};
