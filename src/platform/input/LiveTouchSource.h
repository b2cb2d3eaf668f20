// LiveTouchSource: the window's fingers as the game's touches. One input
// path: SDL's finger events, with the mouse delivered as a finger on the
// desktop (SDL_HINT_MOUSE_TOUCH_EVENTS on, SDL_HINT_TOUCH_MOUSE_EVENTS off:
// see ConfigureHints), so nothing is reported twice.
//
// The window's event pump hands every finger event (and the focus and
// background events) to HandleEvent; Poll turns what came in since the last
// frame into that frame's touches:
// - began on the frame the finger went down (a finger that goes down and up
//   within one frame reports began, and ended on the next frame);
// - moved when it moved that frame, stationary when it did not;
// - ended on the frame it lifted;
// - cancelled when the window lost focus (or the app went to the
//   background) while it was down; it then reports nothing more.
// Touches come out in the order their fingers went down, so index 0 is the
// oldest finger; finger ids are small numbers, the lowest free one for each
// new finger (the mouse is finger 0 when it is the only one).
// Nothing here allocates.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/input/TouchSource.h"
#include "platform/input/Viewport.h"

union SDL_Event;  // SDL stays in the .cpp: its users see only the declaration

class LiveTouchSource : public TouchSource {
public:
    static constexpr int kMaxFingers = 10;

    /// Sets the two hints; call before SDL_Init.
    static void ConfigureHints();

    /// Takes a finger, focus or background event; ignores the rest.
    void HandleEvent(const SDL_Event& event, const Viewport& viewport);
    /// Every finger that is down ends as cancelled on the next frame.
    void CancelAll();
    /// Fingers down (or ending) right now.
    int FingerCount() const { return m_count; }

    int Poll(long frame, std::span<Touch> out) override;

private:
    struct Finger {
        std::int64_t device = 0;  // SDL's touch device id
        std::int64_t sdlId = 0;   // SDL's finger id on that device
        int id = 0;                // the game's finger id
        glm::vec2 position{0.0f};  // picture pixels, origin bottom left
        glm::vec2 reported{0.0f};  // position at the last Poll
        bool fresh = false;        // went down since the last Poll, not yet reported
        bool moved = false;
        bool lifted = false;
        bool cancelled = false;
    };
    /// The finger is now at `p`; it counts as moved when that is somewhere new.
    static void MoveTo(Finger& finger, glm::vec2 p) {
        if (p != finger.position) finger.moved = true;
        finger.position = p;
    }
    int IndexOf(std::int64_t device, std::int64_t finger) const;
    int FreeId() const;

    std::array<Finger, kMaxFingers> m_fingers{};  // in the order they went down
    int m_count = 0;
};
