// TouchInput: polls its source once per frame.
#include "platform/input/TouchInput.h"

#include <algorithm>
#include <span>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchSource.h"

void TouchInput::PollInput(Scene& scene) {
    m_count = 0;
    if (!m_source) return;
    // Ticks, not frames: a replay's touches come at the same times at any refresh rate.
    const long tick = scene.GetEngine().clock.TickCount();
    const int written = m_source->Poll(tick, std::span<Touch>(m_touches));
    m_count = std::clamp(written, 0, kMaxTouches);
}
