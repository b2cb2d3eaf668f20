// TouchInput: polls its source before each physics step, and gathers the frame's touches.
#include "platform/input/TouchInput.h"

#include <algorithm>
#include <span>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchSource.h"

void TouchInput::PollInput(Scene& scene) {
    const Clock& clock = scene.GetEngine().clock;
    if (clock.FrameCount() != m_frameNumber) {
        m_frameNumber = clock.FrameCount();
        m_frameCount = 0;
    }
    m_stepCount = 0;
    if (!m_source) return;
    // Ticks, not frames: a replay's touches come at the same times at any refresh rate.
    const int written = m_source->Poll(clock.StepTick(), std::span<Touch>(m_step));
    m_stepCount = std::clamp(written, 0, kMaxTouches);
    for (int i = 0; i < m_stepCount; ++i) Gather(m_step[static_cast<std::size_t>(i)]);
}

void TouchInput::Gather(const Touch& t) {
    // A finger's latest entry takes what it did next, unless that would hide
    // a beginning or an end: a new touch, or the end of one begun this frame,
    // gets an entry of its own.
    if (t.phase != TouchPhase::Began) {
        for (int i = m_frameCount - 1; i >= 0; --i) {
            Touch& seen = m_frame[static_cast<std::size_t>(i)];
            if (seen.fingerId != t.fingerId) continue;
            if (LiftsFinger(seen.phase) || (seen.phase == TouchPhase::Began && LiftsFinger(t.phase))) break;
            if (seen.phase != TouchPhase::Began) seen.deltaPosition += t.deltaPosition;
            seen.position = t.position;
            if (seen.phase != TouchPhase::Began && !(seen.phase == TouchPhase::Moved && t.phase == TouchPhase::Stationary))
                seen.phase = t.phase;
            return;
        }
    }
    if (m_frameCount < kMaxFrameTouches) m_frame[static_cast<std::size_t>(m_frameCount++)] = t;
}
