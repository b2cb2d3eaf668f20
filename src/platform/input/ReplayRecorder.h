// ReplayRecorder: passes touches through from another source and writes them
// down in the replay format (see ReplayTouchSource.h), to record a replay
// while playing. Stationary touches are left out; the replay fills them in.
// A replay lists a finger at most once a tick (Clock::TickCount): on a display
// faster than 60 Hz the frames of one tick fold into one line per finger (the
// last position), and a touch that begins and ends within one tick ends on the
// next, so the replay still holds the touch.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/input/TouchSource.h"

class ReplayRecorder : public TouchSource {
public:
    /// Records what `inner` reports (not owned) for a picture of width x height pixels.
    ReplayRecorder(TouchSource& inner, int width, int height);

    /// TouchSource: the inner source's touches, unchanged, written down on the way.
    int Poll(long tick, std::span<Touch> out) override;

    /// The replay so far.
    const std::string& Text() const;
    /// Writes the replay; on failure returns false with "file: what is wrong" in `error`.
    bool Save(const std::filesystem::path& file, std::string& error) const;

private:
    struct Line {
        int finger;
        TouchPhase phase;
        float x, y;
    };
    /// Writes the lines of the ticks before `tick` into the text.
    void Flush(long tick) const;
    /// Replay finger numbers are small: the live ids are mapped to the lowest free number.
    int FingerNumber(int liveId, bool begins);

    TouchSource* m_inner;
    // The lines of the tick being recorded, and lifts put off to the tick after
    // it; written out once a later tick is polled, or the text is read.
    mutable std::string m_text;
    mutable std::vector<Line> m_lines;
    mutable std::vector<Line> m_nextLines;
    mutable long m_tick = 0;
    std::vector<int> m_fingerIds;  // live id by replay finger number; -1 free
    std::vector<int> m_lifted;     // numbers lifted in the tick being recorded: free from the next
};
