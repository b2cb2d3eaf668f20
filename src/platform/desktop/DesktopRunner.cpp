// DesktopRunner: event translation and the timed loop.
#include "platform/desktop/DesktopRunner.h"

#include "platform/sdl/SdlLibrary.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/StopSignal.h"
#include "platform/input/Keyboard.h"
#include "platform/input/LiveTouchSource.h"

namespace {
// The range cases need Key to keep its letters, digits and function keys consecutive, as SDL's
// codes are: SDLK_c is SDLK_a + 2 and so gives Key::A + 2.
Key ToKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_PRINTSCREEN:
            return Key::PrintScreen;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}
}  // namespace

void DesktopRunner::SetPaused(Scene& scene, bool paused) {
    // One change of state can arrive as several events, such as minimized and focus lost; the
    // scene hears of it once. A quit that comes while already paused likewise sends no second
    // pause.
    if (m_paused == paused) return;
    m_paused = paused;
    // A key held while the focus leaves may send its key-up elsewhere, so it would otherwise stay
    // down after the return.
    if (paused && m_keyboard) m_keyboard->ReleaseAll();
    scene.SetApplicationPaused(paused);
}

void DesktopRunner::HandleEvent(Scene& scene, const SDL_Event& event) {
    // Fingers, and the focus and background changes that cancel them.
    if (m_touches &&
        (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION ||
         event.type == SDL_WINDOWEVENT || event.type == SDL_APP_WILLENTERBACKGROUND))
        m_touches->HandleEvent(event, m_window->GetViewport());
    // Runs for the events passed to the touches as well: losing the focus must both reach them and
    // pause the scene.
    switch (event.type) {
        case SDL_QUIT:
            SetPaused(scene, true);  // the save happens on pause
            m_quit = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(scene, true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(scene, false);
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(scene, true);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(scene, false);
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    SetPaused(scene, true);
                    m_quit = true;
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    m_window->Refresh(&m_engine->screen);
                    return;
                default:
                    return;
            }
        case SDL_KEYDOWN: {
            const SDL_Keycode code = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            // F11 or Alt+Enter switches the mode and returns before Press, so the game does not
            // see that key go down. Repeats are left out, or holding the keys would flip the
            // window back and forth.
            if (!event.key.repeat &&
                (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER)))) {
                m_window->ToggleFullscreen();
                m_window->Refresh(&m_engine->screen);
                return;
            }
            // Auto-repeat is dropped, so a held key counts as one press until its key-up.
            if (m_keyboard && !event.key.repeat) m_keyboard->Press(ToKey(code));
            return;
        }
        case SDL_KEYUP:
            if (m_keyboard) m_keyboard->Release(ToKey(event.key.keysym.sym));
            return;
        default:
            return;
    }
}

bool DesktopRunner::PumpEvents(Scene& scene) {
    // Comes before the poll, so that the presses and releases of this pump belong to the new
    // frame.
    if (m_keyboard) m_keyboard->BeginFrame();
    const SdlLibrary* sdl = &Sdl();  // loaded: the window is open
    SDL_Event event;
    while (sdl->SDL_PollEvent(&event)) HandleEvent(scene, event);
    // Checked after the queue is drained: if a window event has already asked to quit, m_stopped
    // stays false, so it marks only runs that the signal ended.
    if (stop_signal::Requested() && !m_quit) {
        // SIGTERM or SIGINT: the same end as closing the window, the save included.
        SetPaused(scene, true);
        m_quit = true;
        m_stopped = true;
    }
    return !m_quit;
}

long DesktopRunner::Run(Scene& scene, long maxFrames) {
    // The screen size is brought up to date before the scene's start-up hooks run.
    m_window->Refresh(&m_engine->screen);
    if (!scene.Started()) scene.Start();
    const SdlLibrary* sdl = &Sdl();  // loaded: the window is open
    const double frequency = static_cast<double>(sdl->SDL_GetPerformanceFrequency());
    // Taken after Start, so the first frame's length leaves out the time the start-up took.
    Uint64 last = sdl->SDL_GetPerformanceCounter();
    long frames = 0;
    // A negative maxFrames means no limit, and 0 runs no frame. Rounds spent paused are not
    // counted.
    while (!m_quit && (maxFrames < 0 || frames < maxFrames)) {
        if (!PumpEvents(scene)) break;
        // Waiting with a null event leaves the event in the queue for the next PumpEvents. The 100
        // ms limit lets a stop signal be noticed even when no event comes.
        if (m_paused) {
            // Nothing runs in the background; wake for the next event.
            sdl->SDL_WaitEventTimeout(nullptr, 100);
            // Moves the start mark along during the pause, so the first frame after it does not
            // last as long as the pause did.
            last = sdl->SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = sdl->SDL_GetPerformanceCounter();
        // The real length: the clock caps what the game is told and keeps this for the frame-time display.
        const float delta = std::max(static_cast<float>((now - last) / frequency), 0.0f);
        last = now;
        scene.RunFrame(delta);
        ++frames;
        if (m_window->GetVsync() == Vsync::Off && m_window->Mode() == DisplayMode::Window) {
            // No vsync: hold the window to about 60 frames a second rather than spin.
            const double spent = (sdl->SDL_GetPerformanceCounter() - now) / frequency;
            // A frame that took 6 ms leaves about 10.67 ms, cut to a 10 ms delay by the cast. A
            // frame over 16.7 ms is not delayed.
            if (spent < 1.0 / 60.0) sdl->SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    return frames;
}
