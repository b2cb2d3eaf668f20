// InterpolatorSettings: a shared data asset holding one transition's duration and curve.
#pragma once

#include <utility>

#include "platform/core/Curve.h"

class InterpolatorSettings {
public:
    InterpolatorSettings() = default;
    InterpolatorSettings(float duration, Curve filter) : m_duration(duration), m_filter(std::move(filter)) {}

    /// Seconds of one run.
    float Duration() const { return m_duration; }
    /// The curve at `t`, or at 1 - t when `reverse`.
    float Evaluate(float t, bool reverse) const { return m_filter.Evaluate(reverse ? 1.0f - t : t); }

    void SetDuration(float seconds) { m_duration = seconds; }
    void SetFilter(Curve filter) { m_filter = std::move(filter); }

private:
    float m_duration = 0.0f;  // seconds
    Curve m_filter = Curve::Linear();
};
