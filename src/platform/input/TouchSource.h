// TouchSource: where a frame's touches come from (a replay file, the live window).
#pragma once

#include <span>

#include "platform/input/Touch.h"

class TouchSource {
public:
    virtual ~TouchSource() = default;
    /// Writes the touches of frame `frame` (counted from 1) into `out`;
    /// returns how many it wrote (at most out.size()). Called once per frame,
    /// with rising frame numbers.
    virtual int Poll(long frame, std::span<Touch> out) = 0;
};
