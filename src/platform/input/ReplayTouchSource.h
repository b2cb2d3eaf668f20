// ReplayTouchSource: touches replayed from a text file, tick by tick.
//
// The file: a header line `screen WIDTH HEIGHT` (the picture's size in
// pixels), then one line per touch event, `frame phase x y [finger]`: the
// frame counted from 1 at 60 frames a second (the clock's tick, see
// Clock::TickCount, so a replay keeps its timing at any refresh rate), the phase (began, moved, stationary, ended,
// cancelled), the position in pixels with the origin at the bottom left, and
// optionally the finger (a whole number from 0 to 9, default 0). Frames never go
// back; they run from 1 to MAX_FRAME. Blank lines and `#` comments are allowed. Between listed frames a
// finger that is down reports stationary at its last position. Touches come
// out in the order their fingers went down, so index 0 is the oldest finger.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/TouchSource.h"

class Screen;

class ReplayTouchSource : public TouchSource {
public:
    // --- what a replay may hold
    static constexpr long MAX_FRAME = 10'000'000;          // about 46 hours at 60 frames a second
    static constexpr int MAX_SCREEN_PIXELS = 16384;        // either side of the picture
    static constexpr int MAX_FINGER = 9;                   // fingers are numbered 0 to 9
    static constexpr std::size_t MAX_FILE_BYTES = 64u << 20;  // hours of touches take a few MB

    // --- loading; on failure the source keeps what it had
    /// Reads `file`. On failure returns false and puts "file:line: what is
    /// wrong" (or "file: what is wrong") into `error`.
    bool Load(const std::filesystem::path& file, std::string& error);
    /// The same from text already read; `name` names it in messages.
    bool Parse(std::string_view text, std::string_view name, std::string& error);

    // --- what the replay holds
    int ScreenWidth() const { return m_width; }  // pixels; 0 before a replay is loaded
    int ScreenHeight() const { return m_height; }
    /// Sets `screen` to the replay's picture size.
    void ApplyScreen(Screen& screen) const;
    /// The last frame the file lists (0 for none).
    long LastFrame() const { return m_entries.empty() ? 0 : m_entries.back().frame; }
    std::size_t EventCount() const { return m_entries.size(); }

    // --- playing
    /// Back to the start (the next Poll may begin at frame 1 again).
    void Rewind();
    /// TouchSource: the touches due by `tick`, as one frame sees them. A frame
    /// that spans several ticks gets all of them folded together; several
    /// frames in one tick see the fingers stationary after the first. A tick
    /// lower than the last one polled rewinds first.
    int Poll(long tick, std::span<Touch> out) override;

private:
    struct Entry {
        long frame;
        int finger;
        TouchPhase phase;
        glm::vec2 position;
    };
    struct Finger {
        int id;
        glm::vec2 position;
        glm::vec2 delta;
        TouchPhase phase;
        bool listed;  // listed in the frame being polled
    };
    /// Plays `entry` into this frame; false when it must wait for the next frame.
    bool Apply(const Entry& entry);

    int m_width = 0;
    int m_height = 0;
    std::vector<Entry> m_entries;
    std::size_t m_next = 0;  // first entry not yet played
    long m_lastPolled = 0;
    std::vector<Finger> m_fingers;  // down, in the order they went down
};
