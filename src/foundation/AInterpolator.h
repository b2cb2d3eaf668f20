// AInterpolator: a component that drives a raw value from 0 to 1 (or back)
// over a duration, after an optional delay, through a designer curve.
//
// Once begun it calls OnInitialize with the starting raw value, then
// OnInterpolate with the curve's value on every frame of the run, and on the
// frame after the run reached its end either loops (Repeat: same direction,
// Reverse: the other one) or stops and calls OnFinalize with the raw end
// value. Time is the engine's scaled game time, so runs freeze with the time
// scale. The per-frame step is Update, which the scene runs only for started,
// enabled components on active objects: disabling the component freezes a run
// like a pause whose span is not left out of the progress. A loop whose
// duration was set to 0 meanwhile stops with an error in the engine log
// rather than throwing out of the frame.
#pragma once

#include <exception>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"

class AInterpolator : public Component {
public:
    enum class Direction : int { Forward = 0, Backward = 1 };
    enum class LoopType : int { None = 0, Repeat = 1, Reverse = 2 };

    /// Raised when a run is started while the duration is exactly 0.
    class InvalidDurationException : public std::exception {
    public:
        const char* what() const noexcept override { return "AInterpolator: the duration is 0"; }
    };

    // --- settings, set by the composition root
    void SetDuration(float seconds) { m_duration = seconds; }
    float Duration() const { return m_duration; }
    void SetFilter(Curve filter) { m_filter = std::move(filter); }
    const Curve& Filter() const { return m_filter; }

    // --- running
    /// Starts a run from 0 (Forward) or 1 (Backward) after `delay` seconds,
    /// replacing any run in progress (no OnFinalize for it). Throws
    /// InvalidDurationException when the duration is 0, changing nothing, and
    /// std::invalid_argument for a direction that is neither value.
    void Begin(Direction direction, float delay, LoopType param);
    /// Freezes a run in progress (delay included); otherwise nothing.
    void Pause();
    /// Resumes a paused run, leaving the paused span out of its progress; otherwise nothing.
    void Unpause();
    /// Sets the progress to 1: the next frame after any pending delay ends the run.
    void SkipToEnd() { m_transitionPercentage = 1.0f; }

    bool IsInterpolating() const { return m_isInterpolating; }  // a run, or its delay, is under way
    bool IsPaused() const { return m_isPaused; }

protected:
    // --- the per-frame step
    void Update() override;

    // --- hooks for the subclass
    /// A run starts; `t` is its starting raw value (0 or 1).
    virtual void OnInitialize(float t) {}
    /// A run without loop ended; `t` is its raw end value (1 after Forward, 0 after Backward).
    virtual void OnFinalize(float t) {}
    /// One frame of a run; `t` is the curve's value at the current raw value.
    virtual void OnInterpolate(float t) = 0;

    float m_duration = 0.0f;           // seconds, != 0 (0 until set: Begin throws); the length of one run
    Curve m_filter = Curve::Linear();  // raw value 0..1 -> the value handed to OnInterpolate

private:
    /// Starts (or restarts) a run from `startingVal`.
    void Interpolate(float startingVal);
    /// A loop's next run; a duration set to 0 meanwhile ends the loop with a logged error.
    void RestartLoop(float startingVal);
    float Now() const;
    static float Abs(float val) { return val < 0.0f ? -val : val; }

    float m_startingTime = 0.0f;          // seconds of game time at the run's (re)start
    float m_startingPausedTime = 0.0f;    // seconds of game time when the current pause began
    float m_pausedTime = 0.0f;            // seconds paused during the current run
    float m_transitionPercentage = 0.0f;  // progress p of the run, 0..1
    float m_startingValue = 0.0f;         // 0 runs forward, 1 runs backward
    LoopType m_loopType = LoopType::None;
    float m_delay = 0.0f;       // seconds before each run, looped ones included
    float m_delayTimer = 0.0f;  // seconds since the start, counted while the delay is pending
    bool m_isInterpolating = false;
    bool m_isPaused = false;
};
