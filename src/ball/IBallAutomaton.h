// IBallAutomaton: the five things that can happen to the ball, as the ball automaton hears them.
#pragma once

class GameObject;

class IBallAutomaton {
public:
    /// The ball has passed the next checkpoint.
    virtual void CheckpointPassed() = 0;
    /// The ball has crossed the finish line.
    virtual void LevelCompleted() = 0;
    /// The ball touched a neutral block; `block` is the block's scene object.
    virtual void CollideWithNeutralBlock(GameObject& block) = 0;
    /// The ball touched a death block; `block` is the block's scene object.
    virtual void CollideWithDeathBlock(GameObject& block) = 0;
    /// Back to the initial state, from any state.
    virtual void Restore() = 0;

protected:
    ~IBallAutomaton() = default;
};
