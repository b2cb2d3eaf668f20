// FlashMeter: counts flashes in a run of captured frames, pixel by pixel, as
// the web guidelines define them (WCAG 2.3.1 general and red flashes), and
// reports the largest share of the screen that flashes more than three times
// within one second.
//
// A general flash is a pair of opposing changes of relative luminance of at
// least 0.1 where the darker state is below 0.8; a red flash is a pair of
// opposing changes of at least 20 in (R - G - B) x 320 (linear light) where
// one end is saturated red (R / (R + G + B) >= 0.8). Changes are measured
// from the last turning point, so slow drifts add up as a viewer sees them.
#pragma once

#include <cstdint>
#include <vector>

#include "CapturedFrame.h"

class FlashMeter {
public:
    struct Result {
        double generalShare = 0.0;  // of the screen, 0..1: most pixels over 3 general flashes in one second
        double redShare = 0.0;      // the same for red flashes
        int worstWindowStart = 0;   // frame index where that second begins (the general count)
        int frames = 0;
    };

    /// `framesPerSecond`: the capture rate, > 0 (60 for the game's fixed frames).
    explicit FlashMeter(int framesPerSecond) : m_fps(framesPerSecond) {}

    /// Adds the next frame; every frame must have the size of the first.
    /// Returns false (adding nothing) for a frame of another size.
    bool Add(const CapturedFrame& frame);
    Result Measure() const;
    /// Per pixel, top row first: 255 where general flashes passed three in one
    /// second at any time, 128 where only red ones did, 0 elsewhere.
    std::vector<std::uint8_t> FailMap() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    struct Channel {
        float ref = 0.0f;  // value at the last turning point (or the start)
        float lo = 0.0f, hi = 0.0f;
        std::int8_t dir = 0;  // +1 rising, -1 falling, 0 not yet moved
    };
    /// Follows one pixel's value; true when it turned (a change of `step` against the last direction).
    static bool Step(Channel& c, float value, float step, bool darkEnough, bool first);

    int m_fps;
    int m_width = 0, m_height = 0;
    std::vector<Channel> m_general, m_red;
    std::vector<std::vector<std::uint8_t>> m_turns;  // per frame: bit 0 general turn, bit 1 red turn
};
