// ABallStateBase: a state of the ball automaton, a component on the automaton's own object.
//
// Every state answers the five ball operations; the base answers each with
// nothing, so a state overrides only the operations that mean something in it.
#pragma once

#include "ball/IBallAutomaton.h"
#include "foundation/IState.h"
#include "platform/core/Component.h"

class AutomatonEvent;
class BallAutomaton;
class GameObject;
class Log;
class Transform;

class ABallStateBase : public Component, public IState, public IBallAutomaton {
public:
    // --- state hooks, called by the automaton
    /// The automaton has just made this state current.
    void OnEnter() override {}
    /// The automaton is leaving this state (it is still current).
    void OnExit() override {}
    /// No ball state has per-frame work; the automaton never calls it.
    void OnUpdate() override {}

    // --- ball operations, forwarded by the automaton while this state is current
    void CheckpointPassed() override {}
    void LevelCompleted() override {}
    void CollideWithNeutralBlock(GameObject& block) override {}
    void CollideWithDeathBlock(GameObject& block) override {}
    void Restore() override {}

    /// Moves the automaton on along its edge for `e`.
    void CastEvent(const AutomatonEvent& e) final;

protected:
    /// Finds the automaton on this state's own object and reports missing references.
    void Awake() final;
    /// Logs an error for each editor reference left unset (Awake calls it once).
    virtual void ReportMissingReferences(Log& log) const {}
    /// Logs that `what` is missing on this state, naming its object.
    void ReportMissing(Log& log, const char* state, const char* what) const;
    /// Turns a splash about its own z axis by a random 0..359 degrees more.
    void TurnAtRandom(Transform& splash);

    BallAutomaton* ballAutomaton = nullptr;
};
