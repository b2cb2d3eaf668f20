#include "platform/core/Clock.h"

void Clock::Advance(float unscaledDelta) {
    if (m_fixedFrameDelta > 0.0f) unscaledDelta = m_fixedFrameDelta;
    if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;  // NaN too
    m_realDelta = unscaledDelta;
    // A stall (a dragged window, a debugger) must not fling the ball: cap a frame.
    if (unscaledDelta > MAX_DELTA) unscaledDelta = MAX_DELTA;
    m_unscaledDelta = unscaledDelta;
    m_unscaledTime += unscaledDelta;
    m_delta = unscaledDelta * m_timeScale;
    m_time += m_delta;
    ++m_frame;
}
