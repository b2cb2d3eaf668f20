// The desktop window and its event pump: the letterboxed picture and how
// window events reach the game (pauses, quitting, keys, fingers).
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/StopSignal.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/input/Keyboard.h"
#include "platform/input/LiveTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/render/OffscreenFixture.h"

namespace {
// Feeds hand-made SDL events and real signals to the desktop runner and checks what arrives on the
// game's side: pauses, key states, touches and the number of frames run. Most events go straight
// to HandleEvent, so their order is exactly the order written in the test. The recorder keeps the
// pause calls in sequence, which makes a doubled or missing one visible in a single comparison.
// Tests that resize the window call Refresh themselves before they use the new picture rectangle.
struct PauseRecorder : Component {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// The event carries the real window's ID, as SDL's own events do. The remaining fields stay zero.
SDL_Event WindowEvent(Window& window, Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = SDL_GetWindowID(window.Handle());
    return e;
}

// Zeroing leaves key.repeat at 0, so the event counts as a fresh press; a test that wants a held
// key sets the field itself.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

TEST(Window, LetterboxesThePictureToItsPortraitAspect) {
    OffscreenFixture f;
    OPEN_OFFSCREEN_OR_SKIP(f, 270, 480);
    Window& window = *f.display->GetWindow();
    struct Row {
        glm::ivec2 size;
        PixelRect picture;
    };
    // The picture keeps 9:16. At 500x480 the height limits it: 480 * 9 / 16 = 270 wide, leaving
    // (500 - 270) / 2 = 115 on either side. At 270x600 the width limits it: 480 high, with bars of
    // 60 above and below.
    for (const Row& r : {Row{{270, 480}, {0, 0, 270, 480}}, Row{{500, 480}, {115, 0, 270, 480}},
                         Row{{270, 600}, {0, 60, 270, 480}}, Row{{540, 1200}, {0, 120, 540, 960}}}) {
        SDL_SetWindowSize(window.Handle(), r.size.x, r.size.y);
        // No event pump runs in this test, so the new size has to be picked up by hand before the
        // rectangle and the engine's screen are read.
        window.Refresh(&f.engine.screen);
        const PixelRect p = window.PictureRect();
        EXPECT_EQ(p.x, r.picture.x) << r.size.x << "x" << r.size.y;
        EXPECT_EQ(p.y, r.picture.y);
        EXPECT_EQ(p.width, r.picture.width);
        EXPECT_EQ(p.height, r.picture.height);
        EXPECT_EQ(f.engine.screen.Width(), r.picture.width) << "the game sees the picture's size";
        EXPECT_EQ(f.engine.screen.Height(), r.picture.height);
        // Window points map to picture pixels, origin bottom left.
        const Viewport& v = window.GetViewport();
        // Window y grows downwards and picture y upwards, so the viewport's top left corner lands
        // at x 0 and y equal to the full height.
        const glm::vec2 topLeft = v.WindowToPicture({v.x, v.y});
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
        EXPECT_NEAR(topLeft.y, static_cast<float>(p.height), 1e-3f);
        // This has force only where there are side bars, which is the 500x480 row; with p.x at 0
        // the condition is false anyway.
        EXPECT_FALSE(v.Contains({v.x - 1.0f, v.y + 1.0f}) && p.x > 0) << "the bars are not the picture";
    }
}

TEST(DesktopRunner, FocusMinimisingAndClosingPauseTheGame) {
    OffscreenFixture f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    Window& window = *f.display->GetWindow();
    PauseRecorder& recorder = f.scene.CreateObject("Recorder").AddComponent<PauseRecorder>();
    f.scene.Start();
    DesktopRunner runner(window, f.engine);
    runner.HandleEvent(f.scene, WindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST));
    runner.HandleEvent(f.scene, WindowEvent(window, SDL_WINDOWEVENT_MINIMIZED));  // already paused: once
    EXPECT_TRUE(runner.Paused());
    runner.HandleEvent(f.scene, WindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    runner.HandleEvent(f.scene, background);
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    runner.HandleEvent(f.scene, foreground);
    EXPECT_FALSE(runner.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    runner.HandleEvent(f.scene, quit);
    EXPECT_TRUE(runner.QuitRequested());
    // In order: focus lost, focus gained, background, foreground, quit. The minimise event adds no
    // entry because the game was already paused, and quitting pauses a running game once more.
    EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(runner.Run(f.scene), 0) << "no frame after a quit";
}

TEST(DesktopRunner, RunsTimedFramesAndPassesKeysOnWithoutRepeats) {
    OffscreenFixture f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    f.engine.clock.SetFixedFrameDelta(0.0f);  // wall-clock frames
    DesktopRunner runner(*f.display->GetWindow(), f.engine);
    Keyboard& keys = f.display->GetKeyboard();
    runner.SetKeyboard(&keys);
    EXPECT_EQ(runner.Run(f.scene, 3), 3);
    EXPECT_EQ(f.engine.clock.FrameCount(), 3);
    // Real time varies from machine to machine, so the test can only hold a frame to the upper
    // limit.
    EXPECT_LE(f.engine.clock.UnscaledDeltaTime(), DesktopRunner::MAX_FRAME);

    keys.BeginFrame();
    runner.HandleEvent(f.scene, KeyEvent(SDL_KEYDOWN, SDLK_F12));
    EXPECT_TRUE(keys.GetKeyDown(Key::F12));
    // A new frame clears the pressed-this-frame state. Without this call the first press would
    // still answer GetKeyDown, and the check on the repeat would fail.
    keys.BeginFrame();
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_F12);
    repeat.key.repeat = 1;
    runner.HandleEvent(f.scene, repeat);
    EXPECT_FALSE(keys.GetKeyDown(Key::F12)) << "held, not pressed again";
    EXPECT_TRUE(keys.GetKey(Key::F12));
    runner.HandleEvent(f.scene, KeyEvent(SDL_KEYUP, SDLK_F12));
    EXPECT_TRUE(keys.GetKeyUp(Key::F12));
    // Alt+Enter is the fullscreen switch, not a key for the game (offscreen has no fullscreen).
    keys.BeginFrame();
    runner.HandleEvent(f.scene, KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(keys.GetKeyDown(Key::Enter));
    EXPECT_FALSE(f.display->GetWindow()->IsFullscreen());
}

TEST(DesktopRunner, FingersReachTheGameInPicturePixels) {
    OffscreenFixture f;
    OPEN_OFFSCREEN_OR_SKIP(f, 270, 480);
    Window& window = *f.display->GetWindow();
    SDL_SetWindowSize(window.Handle(), 470, 480);  // 100-unit bars left and right
    window.Refresh(&f.engine.screen);
    LiveTouchSource touches;
    TouchInput input;
    input.SetSource(&touches);
    f.scene.AddSystem(input);
    DesktopRunner runner(window, f.engine);
    // The runner puts finger events into the source, and the input system reads them from there,
    // so both must share the same source before the event is handled.
    runner.SetTouchSource(&touches);
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.windowID = SDL_GetWindowID(window.Handle());
    // SDL gives finger positions as fractions of the whole window, bars included. Here 235 / 470 =
    // 0.5, and taking off the 100-wide left bar leaves picture x 135. For y, 0.25 * 480 = 120 down
    // from the top is 360 up from the bottom.
    down.tfinger.x = (100.0f + 135.0f) / 470.0f;  // the picture's middle column
    down.tfinger.y = 0.25f;                       // a quarter down from the top
    runner.HandleEvent(f.scene, down);
    f.scene.Start();
    f.Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(input.GetTouch(0).position.x, 135.0f, 0.5f);
    EXPECT_NEAR(input.GetTouch(0).position.y, 360.0f, 0.5f);
}
}  // namespace

TEST(DesktopRunner, SigtermOrSigintEndsTheRunAsClosingTheWindowDoes) {
    for (const int signal : {SIGTERM, SIGINT}) {
        OffscreenFixture f;
        OPEN_OFFSCREEN_OR_SKIP(f);
        PauseRecorder& recorder = f.scene.CreateObject("Recorder").AddComponent<PauseRecorder>();
        f.scene.Start();
        DesktopRunner runner(*f.display->GetWindow(), f.engine);
        // The handler must be in place before the raise, since the default action of both signals
        // ends the process. std::raise returns after the handler has run, so Run finds the request
        // already waiting.
        stop_signal::Install();
        std::raise(signal);
        EXPECT_EQ(runner.Run(f.scene), 0) << "no frame after the signal";
        EXPECT_TRUE(runner.Stopped());
        EXPECT_EQ(recorder.pauses, std::vector<bool>{true}) << "paused once: the game saves";
        stop_signal::Install();  // the next run starts afresh
    }
}
