// The assembled interface: its parts, where the switches sit, and its windows working together.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "ball/BallTracker.h"
#include "control/InputManager.h"
#include "feedback/FeedbackManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GeneratedSprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerDataManager.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"
#include "ui/AudioButton.h"
#include "ui/CanvasFader.h"
#include "ui/FeverProgressionUI.h"
#include "ui/FloatingTextManager.h"
#include "control/ReducedMotion.h"
#include "ui/GameInterface.h"
#include "ui/MotionButton.h"
#include "ui/GameWonUI.h"
#include "ui/LevelProgressionUI.h"
#include "ui/TouchDownButton.h"
#include "ui/VibrationButton.h"

namespace {
// Builds the whole interface in a headless scene and checks its parts, its layout and how its
// windows react to touches and game events. Each test makes an InterfaceScene, adjusts prefs,
// settings or screen size, calls Build() and then, in most tests, starts the scene and steps
// frames. The built parts are driven from outside through events on InputManager,
// PlayerDataManager and BallTracker, which belong to the class and not to one object, so whatever
// is subscribed at that moment hears them. The sprites are one function-local static shared by all
// tests, which lets a test compare pictures by address.
const GeneratedSprites& Sprites() {
    static const GeneratedSprites sprites;
    return sprites;
}

// The two components are created on the inherited scene before the constructor body runs, so the
// settings can point at them. The settings hold plain pointers, and the objects live in the same
// scene as the interface that uses them.
struct InterfaceScene : TestEngine {
    FeedbackManager& feedback = scene.CreateObject("Feedback").AddComponent<FeedbackManager>();
    ReducedMotion& motion = scene.CreateObject("ReducedMotion").AddComponent<ReducedMotion>();
    GameInterfaceSettings settings;

    InterfaceScene() {
        settings.sprites = &Sprites();
        settings.feedbackManager = &feedback;
        settings.reducedMotion = &motion;
        // A quarter of a second, linear, keeps the fades short; the frame counts in the window
        // test leave room for it on top of the delay passed to the fader.
        settings.canvasFader.duration = 0.25f;
        settings.canvasFader.filter = Curve::Linear();
    }
    // Kept apart from the constructor so that a test can first change prefs, the screen size or a
    // setting such as showVibration.
    GameInterface Build() { return BuildGameInterface(scene, settings); }
};

/// The element's rectangle in picture pixels: (left, bottom) and (right, top).
glm::vec4 PictureRect(const Component& element) {
    // The layout's corners are in the element's own units. The third component of 1 makes the
    // matrix apply its translation as well as its scale.
    const RectLayout layout = element.GetComponent<RectTransform>()->Layout();
    const glm::vec2 a = glm::vec2(layout.toPixels * glm::vec3(layout.min, 1.0f));
    const glm::vec2 b = glm::vec2(layout.toPixels * glm::vec3(layout.max, 1.0f));
    // Sorting the corners again keeps (x, y) the lower left and (z, w) the upper right even if the
    // transform mirrors an axis.
    return {glm::min(a, b), glm::max(a, b)};
}

TEST(GameInterface, BuildsEveryPartWithTheWindowsWaitingOffAndThePlainFeverLook) {
    InterfaceScene f;
    // Stored before the start, so that the vibration switch has something to read that differs
    // from the default; audio gets no stored value and has to come up on.
    f.engine.prefs.SetInt(FeedbackManager::VIBR, 0);
    const GameInterface ui = f.Build();
    f.scene.Start();
    f.Frames(1);

    // The cast to const void* lets pointers to unrelated types share one initializer list.
    for (const void* part :
         {static_cast<const void*>(ui.canvas), static_cast<const void*>(ui.mainMenuWindow),
          static_cast<const void*>(ui.startButton), static_cast<const void*>(ui.audioButton),
          static_cast<const void*>(ui.vibrationButton), static_cast<const void*>(ui.gameWonWindow),
          static_cast<const void*>(ui.gameWonUI), static_cast<const void*>(ui.nextButton),
          static_cast<const void*>(ui.gameLostWindow), static_cast<const void*>(ui.retryButton),
          static_cast<const void*>(ui.levelProgression), static_cast<const void*>(ui.feverProgression),
          static_cast<const void*>(ui.floatingText), static_cast<const void*>(ui.floatingTextAnchor)})
        EXPECT_NE(part, nullptr);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(f.errors.empty()) << f.errors.front();

    EXPECT_FALSE(ui.mainMenuWindow->ActiveSelf());
    for (const CanvasFader* window : {ui.gameWonWindow, ui.gameLostWindow}) {
        EXPECT_FALSE(window->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(window->GetComponent<CanvasGroup>()->Alpha(), 0.0f);
    }
    EXPECT_TRUE(ui.audioButton->IsOn());
    EXPECT_FALSE(ui.vibrationButton->IsOn()) << "the stored setting";
    // Comparing addresses works because the settings were given this same Sprites() object.
    EXPECT_EQ(ui.audioButton->GetComponent<Image>()->GetSprite(), &Sprites().Get(Icon::SoundOn));
    EXPECT_EQ(ui.vibrationButton->GetComponent<Image>()->GetSprite(), &Sprites().Get(Icon::VibrationOff));
}

TEST(GameInterface, SwitchesSitInTheTopStripWhereTouchesStartNothing) {
    // The start button fires on any touch in the input area, which leaves out
    // the top eighth of the picture: a tap on a switch must land outside it.
    // Each is a thumb's target of 48 dp with 8 dp between, on the narrowest
    // phones (360 dp across) and on tablets.
    struct Case {
        // The screen's width in dp, from which the pixels per dp follow: 540 / 360 = 1.5, so 48 dp
        // is 72 pixels there; 1536 / 768 = 2 makes it 96 pixels.
        glm::ivec2 screen;
        float dpAcross;
    };
    const Case cases[] = {{{540, 960}, 360.0f}, {{1080, 2340}, 360.0f}, {{720, 1280}, 360.0f}, {{1536, 2048}, 768.0f}};
    for (const Case& c : cases) {
        for (const bool vibrates : {true, false}) {
            const glm::ivec2 screen = c.screen;
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + (vibrates ? "" : ", no vibrator"));
            InterfaceScene f;
            f.settings.showVibration = vibrates;
            // The size has to be set before the rectangles are read. The scene is not started
            // here: the layout is asked for straight after building.
            f.engine.screen.SetSize(screen.x, screen.y);
            const GameInterface ui = f.Build();
            EXPECT_EQ(ui.vibrationButton != nullptr, vibrates) << "no switch for what the device cannot do";
            std::vector<glm::vec4> rects;
            // Listed from left to right, which the spacing check below relies on. A missing
            // vibration switch is a null pointer, stays null through the cast and is left out, so
            // the list then holds two rectangles.
            for (const ASwitchButton* button : {static_cast<const ASwitchButton*>(ui.audioButton),
                                                static_cast<const ASwitchButton*>(ui.motionButton),
                                                static_cast<const ASwitchButton*>(ui.vibrationButton)})
                if (button) rects.push_back(PictureRect(*button));
            const float dp = static_cast<float>(screen.x) / c.dpAcross;
            for (const glm::vec4& rect : rects) {
                // The top eighth begins at 0.875 of the height, so 0.88 asks for a little
                // clearance: on a 960 pixel screen the edge is 840 and the switch must start above
                // 844.8.
                EXPECT_GT(rect.y, screen.y * 0.88f) << "bottom edge";
                EXPECT_LE(rect.w, static_cast<float>(screen.y)) << "on screen";
                EXPECT_GE(rect.x, 0.0f);
                EXPECT_LE(rect.z, static_cast<float>(screen.x));
                // Half a pixel of slack absorbs rounding in the layout.
                EXPECT_GE(rect.z - rect.x, 48.0f * dp - 0.5f) << "48 dp across";
                EXPECT_GE(rect.w - rect.y, 48.0f * dp - 0.5f) << "48 dp high";
            }
            // Compares each switch's left edge with the right edge of the one before it, hence the
            // start at 1: three switches give two gaps.
            for (std::size_t i = 1; i < rects.size(); ++i)
                EXPECT_GE(rects[i].x - rects[i - 1].z, 8.0f * dp) << "room between switches " << i - 1 << " and " << i;
        }
    }
}

TEST(GameInterface, EachWindowsTouchButtonAnswersOnlyWhileItsWindowIsOn) {
    InterfaceScene f;
    const GameInterface ui = f.Build();
    int starts = 0, nexts = 0, retries = 0;
    // The callback switches off its own window, as a real start would, so a second touch has no
    // menu button left to answer it.
    ui.startButton->AddCallback([&] {
        ++starts;
        ui.mainMenuWindow->SetActive(false);
    });
    ui.nextButton->AddCallback([&] { ++nexts; });
    ui.retryButton->AddCallback([&] { ++retries; });
    f.scene.Start();
    // Raises the event directly at one fixed point. All the buttons could hear it, so the counters
    // show which windows were on, not where the finger landed.
    const auto touch = [] { InputManager::OnTouchDown.Raise({270.0f, 300.0f}); };

    touch();
    EXPECT_EQ(starts + nexts + retries, 0) << "every window is off";
    ui.mainMenuWindow->SetActive(true);
    touch();
    // The first touch counts and hides the menu; this one must go unanswered, which leaves starts
    // at 1.
    touch();
    EXPECT_EQ(starts, 1) << "the start hides the menu";

    ui.gameWonWindow->FadeIn(0.8f);
    // Enough frames for the 0.8 passed to FadeIn plus the quarter-second fade; the group has to
    // accept input before the touch can count.
    f.Frames(80);
    EXPECT_TRUE(ui.gameWonWindow->GetComponent<CanvasGroup>()->AcceptsInput());
    touch();
    EXPECT_EQ(nexts, 1);
    ui.gameWonWindow->FadeOut(0.0f);
    f.Frames(30);
    touch();
    EXPECT_EQ(nexts, 1) << "a faded-out window is switched off";

    ui.gameLostWindow->FadeIn(0.5f);
    f.Frames(60);
    touch();
    EXPECT_EQ(retries, 1);
    // The menu was not switched on again, so the touches meant for the result windows must not
    // have added a start.
    EXPECT_EQ(starts, 1);
}

TEST(GameInterface, BuiltWhileTheSceneRunsItStillWiresBeforeWaking) {
    InterfaceScene f;
    // Starting first means that the interface is built into a running scene, where a component
    // that woke before its references were set would report them missing.
    f.scene.Start();
    // Written after the start but before the build, so the new switch must pick up the value as it
    // is at build time.
    f.engine.prefs.SetInt(FeedbackManager::AUDIO, 0);
    const GameInterface ui = f.Build();
    EXPECT_TRUE(f.errors.empty()) << f.errors.front();
    EXPECT_FALSE(ui.audioButton->IsOn());
    // The object is switched on by hand, and one checkpoint event must then produce exactly one
    // pooled text, placed under the anchor.
    ui.floatingText->GetGameObject().SetActive(true);
    PlayerDataManager::OnCheckpointPassed.Raise(5);
    EXPECT_EQ(ui.floatingText->Pool().size(), 1u);
    EXPECT_EQ(ui.floatingText->Pool()[0]->GetTransform().Parent(), ui.floatingTextAnchor);
}
TEST(GameInterface, PlayingALevelAllocatesNothing) {
    // A level's worth of in-play interface work: header updates, every fever
    // change and the frames that animate them. (Showing a result window
    // subscribes its touch button, which builds a new handler list: that
    // happens once per level end, not while playing.)
    InterfaceScene f;
    const GameInterface ui = f.Build();
    f.scene.Start();
    // One level of play for level n. For n = 2 the partial scores are 201, 202 and 203, and the
    // bar gets 1/3, 2/3 and 1.
    const auto level = [&](int n) {
        ui.levelProgression->SetCurrentLevel(n);
        BallTracker::OnCompletitionProgressUpdated.Raise(0.0f);
        PlayerDataManager::OnScoreUpdated.Raise(100 * n);
        for (int checkpoint = 1; checkpoint <= 3; ++checkpoint) {
            PlayerDataManager::OnPartialScoreUpdated.Raise(100 * n + checkpoint);
            BallTracker::OnCompletitionProgressUpdated.Raise(checkpoint / 3.0f);
            f.Frames(2);
        }
        ui.feverProgression->ToSmokeMode();
        f.Frames(20);
        ui.feverProgression->SmokeToNormalMode();
        f.Frames(20);
        // The second run goes from smoke to fire after only 5 frames, so that between them the two
        // runs cover smoke to normal, smoke to fire and fire to normal.
        ui.feverProgression->ToSmokeMode();
        f.Frames(5);
        ui.feverProgression->ToFireMode();
        f.Frames(20);
        ui.feverProgression->FireToNormalMode();
        f.Frames(20);
        // Fills the win texts without showing the window, because showing it would subscribe its
        // touch button and allocate.
        ui.gameWonUI->SetMessage(n, 100 * n, 100 * n + 50);
        ui.feverProgression->Restore();
    };
    level(1);  // the first round sizes the labels' storage
    alloc_count::Scope scope;
    level(2);
    // Six digits, and a score of 12345600, make the texts much longer than in level 1, so storage
    // sized to the first round's short texts would show up here as an allocation.
    level(123456);
    EXPECT_EQ(scope.Count(), 0u);
}
}  // namespace
