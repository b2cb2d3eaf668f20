// TouchInput: the touches of the current frame, whatever their source (the
// live window, or a replay file). An engine service and a frame system: it
// polls its source once per frame, before anything reads it.
#pragma once

#include <array>

#include "platform/core/FrameSystem.h"
#include "platform/input/Touch.h"

class TouchSource;

class TouchInput : public FrameSystem {
public:
    static constexpr int kMaxTouches = 5;

    // --- this frame's touches
    int TouchCount() const { return m_count; }
    /// Touch `index` of this frame, 0 <= index < TouchCount().
    const Touch& GetTouch(int index) const { return m_touches[static_cast<std::size_t>(index)]; }

    // --- source
    /// Where touches come from; not owned. nullptr: no touches.
    void SetSource(TouchSource* source) { m_source = source; }
    TouchSource* Source() const { return m_source; }

    /// FrameSystem: asks the source for the touches of the clock's current tick.
    void PollInput(Scene& scene) override;

private:
    TouchSource* m_source = nullptr;
    std::array<Touch, kMaxTouches> m_touches{};
    int m_count = 0;
};
