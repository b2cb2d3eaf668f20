// CoroutineInterpolator: makes frame routines that drive an IInterpolateble
// target from 0 to 1 or from 1 to 0 over a duration (no curve applied).
//
// A routine's first step (at once, when it is started) calls Init and the
// starting value; every later step, once per frame, sums the frame's scaled
// delta time and calls OnInterpolate; the step on which the duration has been
// summed calls OnInterpolate and Fin with the end value. Creating a routine
// does nothing until it is started. A routine abandoned early (stopped, or its
// owner switched off) runs no further step: the target gets no Fin and
// IsInterpolating stays true. Several routines of one object may run at once;
// they share IsInterpolating, which the first to finish clears. C++ frame
// routines cannot be rewound, so there is no rewind to refuse.
//
// The object and its target must outlive the routines it made: start them on
// the component that owns this object.
#pragma once

#include <exception>

#include "foundation/IInterpolateble.h"
#include "platform/core/Routine.h"

class CoroutineInterpolator {
public:
    /// Thrown inside a routine, at its first step, when its duration is exactly 0.
    class InvalidDurationException : public std::exception {
    public:
        const char* what() const noexcept override { return "CoroutineInterpolator: the duration is 0"; }
    };

    /// `interpolateble` is not owned.
    explicit CoroutineInterpolator(IInterpolateble& interpolateble) : m_interpolateble(&interpolateble) {}

    /// A new routine from 0 to 1 over `duration` seconds of game time.
    Routine Interpolate01(float duration) { return Interpolate(0.0f, duration); }
    /// A new routine from 1 to 0.
    Routine Interpolate10(float duration) { return Interpolate(1.0f, duration); }

    /// A routine of this object is between its first and its last step.
    bool IsInterpolating() const { return m_isInterpolating; }

private:
    Routine Interpolate(float alpha, float duration);

    bool m_isInterpolating = false;
    IInterpolateble* m_interpolateble;
};
