// TimeManager: the fever's hold; on fire the logic ball hangs still for one run, then goes on as it was.
//
// The hold zeroes the ball's velocity and gravity scale when the run starts
// and, when it ends, sets the gravity scale to exactly 1 and gives the ball
// back the velocity it had. The engine's time scale is not touched, and
// steering keeps changing gravity, damping and tilt meanwhile. The length of
// the hold is the interpolator's duration.
#pragma once

#include <glm/glm.hpp>

#include "foundation/AInterpolator.h"

class Rigidbody2D;

class TimeManager : public AInterpolator {
public:
    Rigidbody2D* m_ball = nullptr;  // the logic ball's body, the one that is held

    /// Holds the ball now; a hold already under way starts again (and saves the
    /// ball's present, zero, velocity). Throws InvalidDurationException for a zero duration.
    void SlowMotion();

    bool IsHolding() const { return IsInterpolating(); }
    /// The velocity saved when the hold began, given back when it ends.
    glm::vec2 SavedVelocity() const { return m_vel; }

protected:
    void OnInitialize(float t) override;
    void OnFinalize(float t) override;
    void OnInterpolate(float t) override {}

private:
    glm::vec2 m_vel{0.0f};  // units per second
};
