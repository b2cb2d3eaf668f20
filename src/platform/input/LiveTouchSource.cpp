// LiveTouchSource: SDL finger events gathered into per-frame touches.
#include "platform/input/LiveTouchSource.h"

#include "platform/sdl/SdlLibrary.h"

#include <algorithm>
#include <string>
#include <type_traits>

static_assert(std::is_same_v<SDL_TouchID, std::int64_t> && std::is_same_v<SDL_FingerID, std::int64_t>,
              "the header keeps SDL's ids as 64-bit integers");

void LiveTouchSource::ConfigureHints() {
    std::string error;  // without SDL there is no window to touch: opening it says why
    const SdlLibrary* sdl = LoadSdl(error);
    if (!sdl) return;
    sdl->SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    sdl->SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

// --- events

namespace {
glm::vec2 ToPicture(const SDL_TouchFingerEvent& e, const Viewport& viewport) {
    // SDL gives the finger as a fraction of the whole window, y down.
    glm::vec2 window(0.0f);
    int w = 0, h = 0;
    std::string error;
    const SdlLibrary* sdl = e.windowID ? LoadSdl(error) : nullptr;
    if (SDL_Window* sdlWindow = sdl ? sdl->SDL_GetWindowFromID(e.windowID) : nullptr)
        sdl->SDL_GetWindowSize(sdlWindow, &w, &h);
    if (w > 0 && h > 0) {
        window = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        // No window to ask (headless, or already gone): the picture sits
        // centred, so the bars on either side are alike.
        window = {2.0f * viewport.x + viewport.width, 2.0f * viewport.y + viewport.height};
    }
    return viewport.NormalizedToPicture({e.x, e.y}, window);
}
}  // namespace

void LiveTouchSource::HandleEvent(const SDL_Event& event, const Viewport& viewport) {
    switch (event.type) {
        case SDL_FINGERDOWN: {
            const SDL_TouchFingerEvent& e = event.tfinger;
            if (IndexOf(e.touchId, e.fingerId) >= 0 || m_count == kMaxFingers) return;
            Finger& f = m_fingers[m_count];
            f = Finger{};
            f.device = e.touchId;
            f.sdlId = e.fingerId;
            f.id = FreeId();
            f.position = f.reported = ToPicture(e, viewport);
            f.fresh = true;
            ++m_count;
            return;
        }
        case SDL_FINGERMOTION: {
            const int i = IndexOf(event.tfinger.touchId, event.tfinger.fingerId);
            if (i < 0) return;
            MoveTo(m_fingers[i], ToPicture(event.tfinger, viewport));
            return;
        }
        case SDL_FINGERUP: {
            const int i = IndexOf(event.tfinger.touchId, event.tfinger.fingerId);
            if (i < 0) return;
            MoveTo(m_fingers[i], ToPicture(event.tfinger, viewport));
            m_fingers[i].lifted = true;
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                CancelAll();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll();
            return;
        default:
            return;
    }
}

void LiveTouchSource::CancelAll() {
    for (int i = 0; i < m_count; ++i)
        if (!m_fingers[i].lifted) m_fingers[i].cancelled = true;
}

int LiveTouchSource::IndexOf(std::int64_t device, std::int64_t finger) const {
    // Only fingers still down: a lifted one waiting for its last report
    // leaves room for the same SDL finger to come down again at once.
    for (int i = 0; i < m_count; ++i) {
        const Finger& f = m_fingers[i];
        if (f.device == device && f.sdlId == finger && !f.lifted && !f.cancelled) return i;
    }
    return -1;
}

int LiveTouchSource::FreeId() const {
    for (int id = 0;; ++id) {
        bool taken = false;
        for (int i = 0; i < m_count && !taken; ++i) taken = m_fingers[i].id == id;
        if (!taken) return id;
    }
}

// --- frames

int LiveTouchSource::Poll(long, std::span<Touch> out) {
    int written = 0;
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        Finger& f = m_fingers[i];
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.reported;
        bool gone = false;
        if (f.fresh) {
            // A finger that went down and up within one frame still begins
            // first; it ends (or is cancelled) on the next frame.
            t.phase = TouchPhase::Began;
            t.deltaPosition = glm::vec2(0.0f);
            f.fresh = false;
            f.moved = false;
        } else if (f.cancelled) {
            t.phase = TouchPhase::Canceled;
            gone = true;
        } else if (f.lifted) {
            t.phase = TouchPhase::Ended;
            gone = true;
        } else {
            t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
            f.moved = false;
        }
        f.reported = f.position;
        if (written < static_cast<int>(out.size())) out[written++] = t;
        if (!gone) m_fingers[kept++] = f;
    }
    m_count = kept;
    return written;
}
