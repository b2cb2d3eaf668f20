// ReplayRecorder: passes touches through from another source and writes them
// down in the replay format (see ReplayTouchSource.h), to record a replay
// while playing. Stationary touches are left out; the replay fills them in.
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
    int Poll(long frame, std::span<Touch> out) override;

    /// The replay so far.
    const std::string& Text() const { return m_text; }
    /// Writes the replay; on failure returns false with "file: what is wrong" in `error`.
    bool Save(const std::filesystem::path& file, std::string& error) const;

private:
    /// Replay finger numbers are small: the live ids are mapped to the lowest free number.
    int FingerNumber(int liveId, bool begins);

    TouchSource* m_inner;
    std::string m_text;
    std::vector<int> m_fingerIds;  // live id by replay finger number; -1 free
};
