// BallTracker: turns the logic ball's height into completion, passed checkpoints and the finish.
//
// Responsibilities: keeps the checkpoints of the current level in level order
// (bottom to top) by reference, moves the finish line up one section per
// checkpoint, and each frame announces a rising completion fraction, every
// checkpoint the ball has passed (after switching that checkpoint shut) and,
// once, the crossed finish. It knows nothing else about the level.
//
// Heights are y of the level frame. A checkpoint counts as passed when the
// ball's centre is at least 0.501 above it; the finish lies 2 above the
// finish line, with the same margin. While the logic ball's object is
// switched off (the ball stopped after a win or a death) nothing is
// announced, so nothing is scored after a death.
#pragma once

#include <vector>

#include "level/ILevelTracker.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Checkpoint;
class LevelSetting;
class Transform;

class BallTracker : public Component, public ILevelTracker {
public:
    // --- class-wide events
    /// Once per checkpoint passed, right after that checkpoint's ActiveCollider.
    static inline Event<> OnCheckpointPassed;
    /// Once, when the ball crosses the finish threshold.
    static inline Event<> OnLevelCompleted;
    /// With 0 from Init and RestartTracking; with the new fraction whenever it rises.
    static inline Event<float> OnCompletitionProgressUpdated;

    // --- assembly (before the scene starts, or inside a build)
    void SetSettings(const LevelSetting* settings) { m_settings = settings; }
    void SetLogicBall(Transform* logicBall) { m_logicBall = logicBall; }

    // --- level set-up, called by the level builder
    /// Forgets the registered checkpoints and starts tracking a new level.
    void Init() override;
    /// Registers the next checkpoint up the level and raises the finish line by
    /// one section. Past MaxSectionCount checkpoints it logs an error and keeps
    /// only the finish line's rise: the fixed list never overflows.
    void AddCheckpoint(Checkpoint* checkpoint) override;
    /// A new attempt at the same level: progress back to 0, next checkpoint the
    /// first, tracking on; checkpoints and finish line are kept.
    void RestartTracking() override;

    // --- reading
    /// Highest completion fraction of this attempt; exactly 1 once completed.
    float CompletitionPercentage() const { return m_completitionPercentage; }
    float FinishLineHeight() const { return m_finishLineHeight; }
    int CheckpointCount() const { return m_lastCheckpointIndex; }
    int NextCheckpointIndex() const { return m_nextCheckpointIndex; }
    bool IsTracking() const { return m_tracking; }
    /// Room for checkpoints (MaxSectionCount), fixed at creation.
    int Capacity() const { return static_cast<int>(m_checkpoints.size()); }

    // --- hooks
    void Awake() override;
    /// Allocates nothing.
    void Update() override;

private:
    float BallHeight() const;

    const LevelSetting* m_settings = nullptr;
    Transform* m_logicBall = nullptr;
    float m_completitionPercentage = 0.0f;
    std::vector<Checkpoint*> m_checkpoints;   // MaxSectionCount slots, sized at creation
    float m_finishLineStartingHeight = 0.0f;  // EdgesHeight: the finish of a level without sections
    float m_finishLineHeight = 0.0f;
    int m_nextCheckpointIndex = 0;  // first checkpoint not yet passed
    int m_lastCheckpointIndex = 0;  // registered checkpoints (next free slot)
    bool m_tracking = false;
    float m_offset = 0.501f;  // subtracted from the ball's height before every test
    float m_lastCompletitionPercentage = 0.0f;
};
