// DesktopRunner: the desktop frame loop. It pumps the window's events
// (fingers and the mouse to the live touch source, keys to the keyboard,
// resizes to the picture layout, Alt+Enter and F11 to fullscreen, focus loss,
// minimising and closing to the scene's application pause) and runs frames
// timed by the wall clock.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/StartUpSteps.h"
#include "platform/desktop/Window.h"

class Engine;
class Keyboard;
class LiveTouchSource;
class Scene;
union SDL_Event;

class DesktopRunner {
public:
    /// Neither is owned; both must outlive the runner.
    DesktopRunner(Window& window, Engine& engine) : m_window(&window), m_engine(&engine) {}

    /// Where finger and mouse events go (nullptr: nowhere); not owned.
    void SetTouchSource(LiveTouchSource* touches) { m_touches = touches; }
    /// Where key events go (nullptr: nowhere); not owned.
    void SetKeyboard(Keyboard* keyboard) { m_keyboard = keyboard; }

    /// The start-up's steps back to back, then `play`'s status; `failed`'s
    /// status, with the reason, if a step fails. (The browser's runner takes
    /// the same call and spreads the steps over its frames.)
    static int StartUp(StartUpSteps& steps, const std::function<int()>& play,
                       const std::function<int(const std::string&)>& failed) {
        std::string error;
        return steps.RunAll(error) ? play() : failed(error);
    }

    /// Work that a browser leaves until the game's first frame is drawn
    /// (opening the sound device): here, at once, as the rest of the start-up.
    static void AfterFirstFrame(const std::function<void()>& work) { work(); }
    /// The sound device has opened: nothing to tell (a browser's page has its rules for sound).
    static void SoundDeviceOpened() {}

    /// Handles every pending event; false once the window has been closed.
    bool PumpEvents(Scene& scene);
    /// Handles one event (PumpEvents calls it; tests feed it directly).
    void HandleEvent(Scene& scene, const SDL_Event& event);

    /// Starts the scene if it has not started, then runs frames until the
    /// window closes, RequestQuit is called, or `maxFrames` frames have run
    /// (-1: no limit). While the application is paused no frames run. Returns
    /// the number of frames run.
    long Run(Scene& scene, long maxFrames = -1);
    void RequestQuit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }
    /// The run ended because SIGTERM or SIGINT asked it to (see StopSignal).
    bool Stopped() const { return m_stopped; }
    bool Paused() const { return m_paused; }

    /// Longest frame the game is told about, seconds: a stall (a dragged
    /// window, a breakpoint) must not throw the ball through a wall. The
    /// clock caps it; the real frame length stays readable beside it.
    static constexpr float MAX_FRAME = Clock::MAX_DELTA;

private:
    void SetPaused(Scene& scene, bool paused);

    Window* m_window;
    Engine* m_engine;
    bool m_stopped = false;
    LiveTouchSource* m_touches = nullptr;
    Keyboard* m_keyboard = nullptr;
    bool m_quit = false;
    bool m_paused = false;
};
