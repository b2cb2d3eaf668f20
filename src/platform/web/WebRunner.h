// WebRunner: the browser's start-up and frame loop. The start-up's steps run
// a few at a time in short tasks of their own behind the page's loading
// screen (StartUp), so the page answers touches throughout. Then the page
// calls a frame at each of its animation frames; window events (fingers, the mouse as a finger, keys,
// resizes, focus) are translated as on the desktop. The page being hidden
// (visibilitychange) or left (pagehide) is the application pausing: the
// scene hears it, the save and the prefs are written, and the data folder is
// copied into the browser's storage before the browser may stop the page;
// while it is hidden its frames run nothing, so no game time passes and
// nothing is drawn. Showing the page again resumes, without catching up: the first frame
// after it is one frame long. Frames are timed by the page's clock, so game
// time runs at its own pace whatever the display's refresh rate. The audio follows the page: suspended
// while hidden, resumed when shown; the first touch (and any touch after an
// interruption) unlocks it. Every file written into the data folder
// between pauses (a won level's save) reaches the storage at once too; the
// game's work posted to the runner as AfterFrame (a won level's save) runs in
// a task of its own right after the frame that posted it. A
// lost GPU context pauses the game with its state kept; when the context is
// back the renderer rebuilds its GPU objects and the game plays on.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/AfterFrame.h"
#include "platform/core/StartUpSteps.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/web/ScreenText.h"

class Engine;
class Keyboard;
class LiveTouchSource;
class Scene;
class Window;

class WebRunner final : public AfterFrame {
public:
    /// Neither is owned; both live as long as the page.
    WebRunner(Window& window, Engine& engine);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    /// The start-up's steps in tasks of their own behind the page's loading
    /// screen, which counts them: a few a task, within START_UP_BUDGET, so
    /// the page takes touches and paints between them. Then, in a task of
    /// its own, `play` (which hands the frames to the game's Run). A step that fails ends the program with `failed`'s
    /// status, which the page shows. It does not return; `steps`, `play`,
    /// `failed` and everything they reach must live as long as the page.
    static int StartUp(StartUpSteps& steps, const std::function<int()>& play,
                       const std::function<int(const std::string&)>& failed);
    /// The start-up's time in one task, seconds (a phone's four times slower
    /// processor makes it 33 ms, under the 50 ms that delay a touch).
    static constexpr double START_UP_BUDGET = 0.008;

    /// Work left until the game's first frame is drawn (a long call of the
    /// browser's that the first frame does not need, such as opening the
    /// sound device): each in a task of its own right after that frame, in
    /// the order given. Added after the first frame, it runs in a task of its own soon after.
    static void AfterFirstFrame(std::function<void()> work);
    /// The sound device has opened (after the first frame): the page's rules
    /// for sound (suspended while hidden, an ad's until it is touched) take it.
    static void SoundDeviceOpened();

    /// Where finger and mouse events go (nullptr: nowhere); not owned.
    void SetTouchSource(LiveTouchSource* touches) { m_events.SetTouchSource(touches); }
    /// Where key events go (nullptr: nowhere); not owned.
    void SetKeyboard(Keyboard* keyboard) { m_events.SetKeyboard(keyboard); }

    /// Starts the scene if it has not started and hands the frames to the
    /// browser. It does not return: the page runs until it is closed (with
    /// `maxFrames` >= 0 the frames stop after that many, paused and saved).
    /// Everything the caller made before the call stays alive.
    long Run(Scene& scene, long maxFrames = -1);

    /// The page was hidden or left (true), or shown again (false).
    void SetPageHidden(bool hidden);
    bool Paused() const { return m_events.Paused(); }

    /// The canvas lost its GPU context: the game pauses as for a hidden
    /// page, its progress is written, the renderer lets go of its GPU objects
    /// and no frame runs until the context is back.
    void LoseContext();
    /// The context is back: the renderer rebuilds what the GPU held and the
    /// game plays on where it was (still paused if the page is `hidden`).
    /// False when the renderer cannot draw in it.
    bool RestoreContext(bool hidden);

    /// Longest frame the game is told about, seconds (a tab in the background
    /// for a minute must not throw the ball through a wall).
    static constexpr float MAX_FRAME = DesktopRunner::MAX_FRAME;

    // --- AfterFrame (registered with the engine for the runner's life)
    void Post(Work work, void* context) override;
    void Cancel(void* context) override;
    /// The after-frame task: what was posted before it, in order.
    void RunAfterFrame();

private:
    static void FrameCallback(void* runner);
    void Frame();
    /// After the scene has heard a pause: the data folder into the browser's storage.
    void Persist();
    void Stop();

    DesktopRunner m_events;  // the window's events, as on the desktop
    Window* m_window;
    Engine* m_engine;
    Scene* m_scene = nullptr;
    ScreenText m_screenText;
    long m_frames = 0;
    long m_maxFrames = -1;
    double m_last = 0.0;          // milliseconds, the page's clock
    bool m_persistedPause = false;  // the current pause has been written to storage
    bool m_contextLost = false;     // between webglcontextlost and a restore that rebuilt the renderer
    static constexpr std::size_t AFTER_FRAME_ROOM = 16;
    std::vector<std::pair<Work, void*>> m_afterFrame;  // posted, not yet run
    std::vector<std::pair<Work, void*>> m_running;     // the after-frame task's, while it runs
    bool m_afterFramePosted = false;                    // the after-frame task is on its way
};
