// GeneratedTouchSource: one finger moved by a program (a bot, a test) and
// reported exactly as a real finger would be: began on the frame it goes
// down, moved when it has moved, stationary while it rests, ended when it
// lifts. Commands given between two polls show at the next poll; a press and
// a release given together become a one-frame tap (began, then ended), and a
// press after a lift not yet shown begins once that lift has shown.
#pragma once

#include <glm/glm.hpp>
#include <span>

#include "platform/input/TouchSource.h"

class GeneratedTouchSource : public TouchSource {
public:
    // --- the finger
    /// Puts the finger down at `position` (pixels, origin bottom left); ignored while it is down.
    void Press(glm::vec2 position);
    /// Moves the finger, down or not (a finger that is up just takes the place for its next press).
    void MoveTo(glm::vec2 position) { m_position = position; }
    /// Lifts the finger where it is; ignored while it is up.
    void Release();

    /// Down, or pressed and about to show as down.
    bool IsDown() const { return m_down; }
    glm::vec2 Position() const { return m_position; }

    /// TouchSource: the finger as of the commands given so far.
    int Poll(long frame, std::span<Touch> out) override;

private:
    glm::vec2 m_position{0.0f};
    glm::vec2 m_reportedPosition{0.0f};
    bool m_down = false;           // as commanded
    bool m_reportedDown = false;   // as last reported
    bool m_pressPending = false;   // a press not yet reported
    bool m_releasePending = false; // a release not yet reported
};
