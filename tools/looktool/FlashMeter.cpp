// FlashMeter: per-pixel turning points, then a one-second window slid over them.
#include "FlashMeter.h"

#include <algorithm>

// Runs one value of a pixel through a small state machine and returns true on the frame where a
// swing reaches `step`. While `dir` is set, `ref` follows the peak or trough, so a swing is
// measured from the furthest point reached. With step 0.1, the values 0.2, 0.5, 0.45, 0.38 turn at
// 0.5 (up 0.3) and at 0.38 (0.12 below the peak), but not at 0.45.
bool FlashMeter::Step(Channel& c, float value, float step, bool darkEnough, bool first) {
    if (first) {
        c.ref = c.lo = c.hi = value;
        c.dir = 0;
        return false;
    }
    // Until the first turn the direction is unknown, so both extremes are kept and a move away
    // from either one counts. A slow rise of 0.30, 0.36, 0.42 turns on the third value.
    if (c.dir == 0) {
        c.lo = std::min(c.lo, value);
        c.hi = std::max(c.hi, value);
        if (value - c.lo >= step && darkEnough) {
            c.dir = 1;
            c.ref = value;
            return true;
        }
        if (c.hi - value >= step && darkEnough) {
            c.dir = -1;
            c.ref = value;
            return true;
        }
        return false;
    }
    if (c.dir > 0) {
        // The peak is raised before the test, so a new high gives a difference of 0 and can't
        // turn.
        c.ref = std::max(c.ref, value);
        if (c.ref - value >= step && darkEnough) {
            c.dir = -1;
            c.ref = value;
            return true;
        }
    } else {
        c.ref = std::min(c.ref, value);
        if (value - c.ref >= step && darkEnough) {
            c.dir = 1;
            c.ref = value;
            return true;
        }
    }
    return false;
}

// Feeds each pixel's luminance and redness through Step and stores the turns as one entry per
// frame. The first frame only sets the size and starting values; its entry is all zero, which
// keeps indices in `m_turns` equal to frame indices.
bool FlashMeter::Add(const CapturedFrame& frame) {
    const bool first = m_turns.empty();
    if (first) {
        m_width = frame.width;
        m_height = frame.height;
        m_general.assign(static_cast<std::size_t>(m_width) * m_height, {});
        m_red.assign(m_general.size(), {});
    } else if (frame.width != m_width || frame.height != m_height) {
        return false;
    }
    std::vector<std::uint8_t> turns(m_general.size(), 0);
    for (std::size_t i = 0; i < m_general.size(); ++i) {
        const std::uint8_t* p = &frame.rgb[3 * i];
        const float l = Luminance(p);
        // The darker end must be below 0.8: a change between two very bright states is no flash.
        Channel& g = m_general[i];
        const float darker = g.dir > 0 ? std::min(g.ref, l) : std::min(std::min(g.ref, g.lo), l);
        if (Step(g, l, 0.1f, darker < 0.8f, first)) turns[i] |= 1;
        const float r = Linear(p[0]), gr = Linear(p[1]), b = Linear(p[2]);
        const float sum = r + gr + b;
        // The sum test keeps a black pixel from dividing by zero.
        const bool saturatedRed = sum > 0.0f && r / sum >= 0.8f;
        // Clamping puts all colours without a red excess at 0, so changes among them are no red
        // change: white would be -320, pure red is 320.
        const float redness = std::max(0.0f, (r - gr - b) * 320.0f);
        Channel& red = m_red[i];
        const bool wasRed = red.ref >= 20.0f || red.hi >= 20.0f;  // the other end of the change was red
        if (Step(red, redness, 20.0f, saturatedRed || wasRed, first)) turns[i] |= 2;
    }
    m_turns.push_back(std::move(turns));
    return true;
}

// Slides the window one frame at a time, keeping a turn count per pixel and the number of pixels
// at or over the limit.
FlashMeter::Result FlashMeter::Measure() const {
    Result result;
    result.frames = static_cast<int>(m_turns.size());
    if (m_turns.empty()) return result;
    const std::size_t pixels = m_general.size();
    // More than three flashes: at least eight turning points (four pairs) in the window.
    constexpr int kFailingTurns = 8;
    std::vector<std::uint16_t> general(pixels, 0), red(pixels, 0);
    std::size_t overGeneral = 0, overRed = 0;
    const int window = std::max(1, m_fps);
    auto add = [&](const std::vector<std::uint8_t>& turns, int sign) {
        for (std::size_t i = 0; i < pixels; ++i) {
            if (turns[i] & 1) {
                // The total moves only when a pixel crosses the limit: 7 to 8 raises it, 8 to 9
                // leaves it alone.
                const bool before = general[i] >= kFailingTurns;
                general[i] = static_cast<std::uint16_t>(general[i] + sign);
                const bool after = general[i] >= kFailingTurns;
                if (after && !before) ++overGeneral;
                if (before && !after) --overGeneral;
            }
            if (turns[i] & 2) {
                const bool before = red[i] >= kFailingTurns;
                red[i] = static_cast<std::uint16_t>(red[i] + sign);
                const bool after = red[i] >= kFailingTurns;
                if (after && !before) ++overRed;
                if (before && !after) --overRed;
            }
        }
    };
    const int n = static_cast<int>(m_turns.size());
    for (int end = 0; end < n; ++end) {
        add(m_turns[end], +1);
        // Drops the frame that has just left the window. At 60 fps, end 60 removes frame 0 and
        // leaves frames 1 to 60.
        if (end - window >= 0) add(m_turns[end - window], -1);
        const double g = static_cast<double>(overGeneral) / static_cast<double>(pixels);
        const double r = static_cast<double>(overRed) / static_cast<double>(pixels);
        // The strict comparison keeps the earliest of equally bad windows.
        if (g > result.generalShare) {
            result.generalShare = g;
            result.worstWindowStart = std::max(0, end - window + 1);
        }
        result.redShare = std::max(result.redShare, r);
    }
    return result;
}

// Repeats the window count of Measure, but marks a pixel for good once any window reaches the
// limit. The 8 here must stay equal to `kFailingTurns`, or map and shares disagree.
std::vector<std::uint8_t> FlashMeter::FailMap() const {
    const std::size_t pixels = m_general.size();
    std::vector<std::uint8_t> map(pixels, 0);
    std::vector<std::uint16_t> general(pixels, 0), red(pixels, 0);
    const int window = std::max(1, m_fps);
    const int n = static_cast<int>(m_turns.size());
    for (int end = 0; end < n; ++end) {
        for (std::size_t i = 0; i < pixels; ++i) {
            if (m_turns[end][i] & 1) ++general[i];
            if (m_turns[end][i] & 2) ++red[i];
            if (end - window >= 0) {
                if (m_turns[end - window][i] & 1) --general[i];
                if (m_turns[end - window][i] & 2) --red[i];
            }
            // 255 may replace an earlier 128, while 128 is written only over 0, so general flashes
            // win in whichever order the two occur.
            if (general[i] >= 8) map[i] = 255;
            else if (red[i] >= 8 && map[i] == 0) map[i] = 128;
        }
    }
    return map;
}
