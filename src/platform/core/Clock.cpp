#include "platform/core/Clock.h"

#include <algorithm>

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
    // Counted apart from the float times, which lose whole ticks after hours.
    // A tick counts once the frame has entered it, as the physics steps up to
    // the end of the step the frame is in (see Physics2D): so a touch due in
    // a tick reaches the game in the frame whose steps cover it, at any
    // refresh rate. The sliver of slack keeps frames one tick long at one each.
    m_ticksBefore = m_ticks;
    m_tickLeft += unscaledDelta;
    while (m_tickLeft > TICK * 1e-3f) {
        m_tickLeft -= TICK;
        ++m_ticks;
    }
    m_stepTick = m_ticks;
}

void Clock::EnterStep(int index, int count) {
    // A step reads the ticks up to its own: at 30 Hz the frame's two steps
    // read its first tick and its second. The last step reads whatever is
    // left, so nothing due in the frame waits for the next one.
    m_stepTick = index + 1 >= count ? m_ticks : std::min(m_ticks, m_ticksBefore + index + 1);
}
