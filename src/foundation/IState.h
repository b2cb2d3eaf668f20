// IState: what every state of a state automaton offers.
#pragma once

class AutomatonEvent;

class IState {
public:
    /// The automaton has just made this state current.
    virtual void OnEnter() = 0;
    /// The automaton is leaving this state (it is still current).
    virtual void OnExit() = 0;
    /// Per-update work; no automaton calls it.
    virtual void OnUpdate() = 0;
    /// Asks this state's automaton to take the transition for `e`.
    virtual void CastEvent(const AutomatonEvent& e) = 0;

protected:
    ~IState() = default;
};
