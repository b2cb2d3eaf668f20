// OldInterpolator: a component whose frame routines raise three events (start,
// step, end) while a value runs from 0 to 1 or back through a curve.
//
// The first step raises OnInitialize with the starting value and a step with
// the curve at it; each later step sums the frame's scaled delta time and
// raises OnInterpolate with the curve at the current value. The end raises
// OnInterpolate with the raw end value (not the curve's) and OnFinalize with
// it too. Exit makes a running routine end at its next step with those two
// end events, whatever its progress; Exit from inside an OnInitialize handler
// ends it in its first step. Start the routines on this component, so they
// end with it.
#pragma once

#include <exception>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

class OldInterpolator : public Component {
public:
    /// Accepted by the start operations and not used: every run is a single one.
    enum class Params : int { NoLoop = 0, Repeat = 1, Reverse = 2 };

    /// Thrown inside a routine, at its first step, when the duration is exactly 0.
    class InvalidDurationException : public std::exception {
    public:
        const char* what() const noexcept override { return "OldInterpolator: the duration is 0"; }
    };

    // --- events, each with the value of the moment
    Event<float> OnInitialize;
    Event<float> OnFinalize;
    Event<float> OnInterpolate;

    // --- settings, set by the composition root
    void SetDuration(float seconds) { m_duration = seconds; }
    float Duration() const { return m_duration; }
    void SetFilter(Curve filter) { m_filter = std::move(filter); }

    // --- running
    /// A new routine from 0 to 1 over the duration as it is now; `param` is ignored.
    Routine Interpolate01(Params param) { return Interpolate(0.0f, m_duration); }
    /// A new routine from 1 to 0; `param` is ignored.
    Routine Interpolate10(Params param) { return Interpolate(1.0f, m_duration); }
    /// A running routine ends at its next step, raising the end events.
    void Exit() { m_isInterpolating = false; }
    /// Does nothing.
    void Restart() {}

    bool IsInterpolating() const { return m_isInterpolating; }

private:
    Routine Interpolate(float alpha, float duration);

    float m_duration = 0.0f;           // seconds, != 0
    Curve m_filter = Curve::Linear();  // applied to the in-progress steps
    bool m_isInterpolating = false;
};
