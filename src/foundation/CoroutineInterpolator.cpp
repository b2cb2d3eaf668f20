// CoroutineInterpolator: the routine's steps.
#include "foundation/CoroutineInterpolator.h"

#include <algorithm>
#include <cmath>

#include "foundation/RoutineClock.h"

// Moves a target one step per frame, taking progress p from summed delta time and sending |alpha -
// p|, so one loop serves both directions.
Routine CoroutineInterpolator::Interpolate(float alpha, float duration) {
    if (duration == 0.0f) throw InvalidDurationException();
    const Clock& clock = co_await RoutineClock{};
    m_isInterpolating = true;
    float elapsed = 0.0f;
    m_interpolateble->Init(alpha);
    m_interpolateble->OnInterpolate(std::fabs(alpha));
    for (;;) {
        co_await NextFrame{};
        elapsed += clock.DeltaTime();
        const float p = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Leaving before the send below means the end value goes out once, right before Fin.
        if (p >= 1.0f) break;
        // At p = 0.25 this sends 0.25 when alpha is 0, and 0.75 when alpha is 1.
        m_interpolateble->OnInterpolate(std::fabs(alpha - p));
    }
    const float end = std::fabs(alpha - 1.0f);
    m_interpolateble->OnInterpolate(end);
    m_interpolateble->Fin(end);
    m_isInterpolating = false;
}
