// IFireStateQuery: asks whether the ball is on fire; the ball automaton answers it.
//
// The steering's damping and the checkpoint score depend on the fire state;
// they read it through this, so they need nothing else of the automaton. It
// lives with the steering that asks, so control/ needs nothing of ball/.
#pragma once

class IFireStateQuery {
public:
    /// True exactly while the ball automaton's current state is its fire state.
    virtual bool IsInFireState() const = 0;

protected:
    ~IFireStateQuery() = default;
};
