// ILevelTracker: what the level builder asks of the ball tracker as it lays
// out a level; the ball tracker answers it. It lives with the builder, so
// level/ needs nothing of ball/.
#pragma once

class Checkpoint;

class ILevelTracker {
public:
    /// Forgets the registered checkpoints and starts tracking a new level.
    virtual void Init() = 0;
    /// Registers the next checkpoint up the level and raises the finish line by one section.
    virtual void AddCheckpoint(Checkpoint* checkpoint) = 0;
    /// A new attempt at the same level: progress back to 0; checkpoints and finish line are kept.
    virtual void RestartTracking() = 0;

protected:
    ~ILevelTracker() = default;
};
