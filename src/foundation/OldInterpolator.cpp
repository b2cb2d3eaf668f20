// OldInterpolator: the routine's steps.
#include "foundation/OldInterpolator.h"

#include <algorithm>
#include <cmath>

#include "foundation/RoutineClock.h"

Routine OldInterpolator::Interpolate(float alpha, float duration) {
    if (duration == 0.0f) throw InvalidDurationException();
    const Clock& clock = co_await RoutineClock{};
    m_isInterpolating = true;
    float elapsed = 0.0f;
    OnInitialize.Raise(alpha);
    float v = alpha;
    // Emit a step while the run goes on; an Exit (even from a handler) goes to the end.
    while (m_isInterpolating) {
        OnInterpolate.Raise(m_filter.Evaluate(std::fabs(v)));
        co_await NextFrame{};
        elapsed += clock.DeltaTime();
        const float p = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (p >= 1.0f) break;
        v = alpha - p;
    }
    const float end = std::fabs(alpha - 1.0f);
    OnInterpolate.Raise(end);
    OnFinalize.Raise(end);
    m_isInterpolating = false;
}
