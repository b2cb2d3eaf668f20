// BallAutomaton: the ball's fever automaton; plain, smoke, fire, victory and dead.
//
// Responsibilities:
// - at creation, starts in the initial state (no entry action runs for it) and
//   builds its edge table from the five states set on it, which sit on its
//   own object;
// - forwards each of the five ball operations as exactly one call on the
//   current state, which decides what it means and casts the event that
//   moves the automaton on;
// - answers whether the ball is on fire, for the steering and the scoring.
//
// Without all five states it says so in the log and ignores every operation.
#pragma once

#include "ball/ABallStateBase.h"
#include "ball/IBallAutomaton.h"
#include "control/IFireStateQuery.h"
#include "foundation/AAutomatonBase.h"

class DeadState;
class FireState;
class InitialState;
class SmokeState;
class VictoryState;

class BallAutomaton : public AAutomatonBase<ABallStateBase, IBallAutomaton>,
                      public IBallAutomaton,
                      public IFireStateQuery {
public:
    // --- assembly (before the scene starts): the states on this same object
    void SetInitialState(InitialState* state) { m_initialState = state; }
    void SetSmokeState(SmokeState* state) { m_smokeState = state; }
    void SetFireState(FireState* state) { m_fireState = state; }
    void SetVictoryState(VictoryState* state) { m_victoryState = state; }
    void SetDeadState(DeadState* state) { m_deadState = state; }

    // --- ball operations: each is one call of the same name on the current state
    void CheckpointPassed() override;
    void LevelCompleted() override;
    void CollideWithNeutralBlock(GameObject& block) override;
    void CollideWithDeathBlock(GameObject& block) override;
    void Restore() override;

    // --- reading
    /// True exactly while the current state is the fire state.
    bool IsInFireState() const override;

    // --- hooks
    /// Makes the initial state current and adds the twelve edges.
    void Awake() override;

private:
    InitialState* m_initialState = nullptr;
    SmokeState* m_smokeState = nullptr;
    FireState* m_fireState = nullptr;
    VictoryState* m_victoryState = nullptr;
    DeadState* m_deadState = nullptr;
};
