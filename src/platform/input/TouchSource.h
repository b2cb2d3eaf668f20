// TouchSource: where a frame's touches come from (a replay file, the live window).
#pragma once

#include <span>

#include "platform/input/Touch.h"

class TouchSource {
public:
    virtual ~TouchSource() = default;
    /// Writes the touches of the current frame into `out`; returns how many it
    /// wrote (at most out.size()). Called once per frame with the clock's
    /// tick (Clock::TickCount, counted from 1 at 60 a second), which never
    /// goes back: frames faster than 60 a second share ticks, slower ones
    /// skip some. At fixed 60 Hz frames the tick is the frame number.
    virtual int Poll(long tick, std::span<Touch> out) = 0;
};
