// TouchInput: the touches of the current frame, whatever their source (the
// live window, or a replay file). An engine service and a frame system: it
// polls its source before each physics step of the frame (once when the
// frame takes none), up to that step's tick, before anything reads it.
//
// Two views of what came in:
// - the step's touches (StepTouchCount, GetStepTouch): what the source gave
//   for the step being prepared; the reader that steers the physics reads
//   these, so a touch takes effect in the step it belongs to;
// - the frame's touches (TouchCount, GetTouch): every step's touches of the
//   frame gathered, for the readers that run once a frame (buttons). What a
//   finger did in a later step adds to its entry (the delta summed, Moved if
//   it moved at all, Ended if it lifted); but a new touch, or the end of a
//   touch begun in this frame, gets an entry of its own after the earlier
//   one, so a tap within one frame shows its beginning and then its end.
// In a frame of one step both views are the same.
#pragma once

#include <array>

#include "platform/core/FrameSystem.h"
#include "platform/input/Touch.h"

class TouchSource;

class TouchInput : public FrameSystem {
public:
    static constexpr int kMaxTouches = 5;
    /// The frame's entries: taps at several steps of a long frame.
    static constexpr int kMaxFrameTouches = 4 * kMaxTouches;

    // --- this frame's touches
    int TouchCount() const { return m_frameCount; }
    /// Touch `index` of this frame, 0 <= index < TouchCount().
    const Touch& GetTouch(int index) const { return m_frame[static_cast<std::size_t>(index)]; }

    // --- this physics step's touches
    int StepTouchCount() const { return m_stepCount; }
    /// Touch `index` of the step, 0 <= index < StepTouchCount().
    const Touch& GetStepTouch(int index) const { return m_step[static_cast<std::size_t>(index)]; }

    // --- source
    /// Where touches come from; not owned. nullptr: no touches.
    void SetSource(TouchSource* source) { m_source = source; }
    TouchSource* Source() const { return m_source; }

    /// FrameSystem: asks the source for the touches of the clock's step tick.
    void PollInput(Scene& scene) override;

private:
    /// Adds the step's touch `t` to the frame's.
    void Gather(const Touch& t);

    TouchSource* m_source = nullptr;
    std::array<Touch, kMaxTouches> m_step{};
    int m_stepCount = 0;
    std::array<Touch, kMaxFrameTouches> m_frame{};
    int m_frameCount = 0;
    long m_frameNumber = -1;  // the clock's frame the frame's touches belong to
};
