// Touch buttons: bound actions on every touch-down while enabled, wherever the touch lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/InputManager.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/TouchDownButton.h"
#include "ui/UiTestSupport.h"

namespace {
struct TouchScene : UiScene {
    std::vector<std::string> calls;
    GameObject& window = Element("Window");
    TouchDownButton& button = Element("Button", &window).AddComponent<TouchDownButton>();

    void Touch(glm::vec2 at = {270.0f, 480.0f}) { InputManager::OnTouchDown.Raise(at); }
};

TEST(TouchDownButton, RunsItsActionsInListOrderOnEveryTouchAnywhere) {
    TouchScene f;
    f.button.AddCallback([&] { f.calls.push_back("first"); });
    f.button.AddCallback({});  // an unbound slot is skipped
    f.button.AddCallback([&] { f.calls.push_back("second"); });
    f.scene.Start();

    f.Touch({10.0f, 10.0f});
    f.Touch({530.0f, 800.0f});
    EXPECT_EQ(f.calls, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST(TouchDownButton, IsSilentWhileDisabledOrItsWindowIsOffAndFiresOnceWhenBack) {
    TouchScene f;
    int count = 0;
    f.button.AddCallback([&] { ++count; });
    f.scene.Start();

    f.button.SetEnabled(false);
    f.Touch();
    f.window.SetActive(false);
    f.button.SetEnabled(true);
    f.Touch();
    EXPECT_EQ(count, 0);

    f.window.SetActive(true);
    f.Touch();
    EXPECT_EQ(count, 1) << "subscribed once, however often it was switched";
    f.window.SetActive(false);
    f.window.SetActive(true);
    f.Touch();
    EXPECT_EQ(count, 2);
}

TEST(TouchDownButton, AnswersOnlyWhileEveryCanvasGroupAboveItAcceptsInput) {
    // A result window that is on but still waiting to fade in, or fading.
    TouchScene f;
    int count = 0;
    f.button.AddCallback([&] { ++count; });
    CanvasGroup& window = f.window.AddComponent<CanvasGroup>();
    CanvasGroup& own = f.button.GetGameObject().AddComponent<CanvasGroup>();
    f.scene.Start();

    window.SetAcceptsInput(false);
    f.Touch();
    window.SetAcceptsInput(true);
    own.SetBlocksRaycasts(false);
    f.Touch();
    EXPECT_EQ(count, 0);
    own.SetBlocksRaycasts(true);
    f.Touch();
    EXPECT_EQ(count, 1);
}

TEST(TouchDownButton, OneTouchNeverReachesAButtonItsOwnActionsSwitchedOn) {
    // A retry hides the lost window and shows the main menu inside the same
    // touch: the menu's start button must wait for the next touch.
    TouchScene f;
    GameObject& menu = f.Element("Menu");
    TouchDownButton& start = f.Element("Start", &menu).AddComponent<TouchDownButton>();
    start.AddCallback([&] { f.calls.push_back("start"); });
    f.button.AddCallback([&] {
        f.calls.push_back("retry");
        f.window.SetActive(false);
        menu.SetActive(true);
    });
    f.button.AddCallback([&] { f.calls.push_back("after retry"); });
    menu.SetActive(false);
    f.scene.Start();

    f.Touch();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"retry", "after retry"}))
        << "the list runs to its end even though its window went off";
    f.Touch();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"retry", "after retry", "start"}));
}
}  // namespace
