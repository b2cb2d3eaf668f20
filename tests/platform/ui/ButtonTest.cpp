// Buttons clicked by touch: a touch that begins and ends on the button, while
// it is the topmost element there and its windows accept input.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/input/TouchInput.h"
#include "platform/input/TouchSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace {
// Touches given frame by frame.
class ScriptedTouches : public TouchSource {
public:
    std::vector<Touch> next;
    // Each queued touch is reported for a single frame: the queue is emptied after every poll,
    // including touches that did not fit in `out`. A frame with nothing queued reports no touches.
    int Poll(long, std::span<Touch> out) override {
        const int n = static_cast<int>(std::min(next.size(), out.size()));
        for (int i = 0; i < n; ++i) out[i] = next[i];
        next.clear();
        return n;
    }
};

struct ButtonFixture : TestEngine, EventSubscriber {
    ScriptedTouches touches;
    TouchInput input;
    GameObject* window = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    void OnClick() { ++clicks; }

    ButtonFixture() {
        // The size fixes the coordinates used throughout: the window's centre, and so the
        // button's, is at (270, 480).
        engine.screen.SetSize(540, 960);
        input.SetSource(&touches);
        engine.Register<TouchInput>(&input);
        scene.AddSystem(input);
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // The window sits between canvas and button so that tests can disable, cover or switch off
        // the button through its parent.
        window = &scene.CreateObject("Window", &canvas.GetTransform());
        window->AddComponent<RectTransform>().Stretch();
        GameObject& b = scene.CreateObject("Button", &window->GetTransform());
        b.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {200, 100});  // x 170..370, y 430..530
        b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
        button->OnClick.Subscribe<&ButtonFixture::OnClick>(this);
        scene.Start();
    }
    // Queues one touch and runs the frame that consumes it, so every phase gets a frame of its
    // own. Inside this struct the name Touch means this method and hides the type, which is why
    // the touch is pushed as a bare braced list.
    void Touch(TouchPhase phase, glm::vec2 at) {
        touches.next.push_back({0, at, {0, 0}, phase});
        Frames(1);
    }
    // No movement is reported in between; a slide shows only in where the touch ends.
    void Tap(glm::vec2 down, glm::vec2 up) {
        Touch(TouchPhase::Began, down);
        Touch(TouchPhase::Ended, up);
    }
};

TEST(Button, ClicksWhenATouchBeginsAndEndsOnIt) {
    struct Row {
        const char* what;
        glm::vec2 down, up;
        int clicks;
    };
    // The edge row goes down on the button's lowest corner and up on its highest, so both ends of
    // 170..370 and 430..530 count as inside. For "slid off", x = 500 lies beyond 370.
    for (const Row& r :
         {Row{"tap inside", {270, 480}, {280, 490}, 1}, Row{"slid off", {270, 480}, {500, 900}, 0},
          Row{"slid on", {20, 20}, {270, 480}, 0}, Row{"edge", {170, 430}, {370, 530}, 1}}) {
        ButtonFixture f;
        f.Tap(r.down, r.up);
        EXPECT_EQ(f.clicks, r.clicks) << r.what;
    }
}

TEST(Button, PressedLooksDarkerUntilReleasedAndCancelsWithTheTouch) {
    ButtonFixture f;
    f.Touch(TouchPhase::Began, {270, 480});
    EXPECT_TRUE(f.button->IsPressed());
    EXPECT_NE(f.button->TargetGraphic()->StateTint(), Colors::White);
    f.Touch(TouchPhase::Canceled, {270, 480});
    EXPECT_FALSE(f.button->IsPressed());
    EXPECT_EQ(f.button->TargetGraphic()->StateTint(), Colors::White);
    // The cancel has dropped the press, so a later end on the button finds nothing to complete and
    // must not click.
    f.Touch(TouchPhase::Ended, {270, 480});
    EXPECT_EQ(f.clicks, 0);
}

TEST(Button, IgnoresTouchesWhileItsWindowTakesNoInputOrSomethingCoversIt) {
    {
        ButtonFixture f;
        CanvasGroup& group = f.window->AddComponent<CanvasGroup>();
        group.SetInteractable(false);
        f.Tap({270, 480}, {270, 480});
        EXPECT_EQ(f.clicks, 0) << "window not interactable";
        // The same tap now clicks, which shows that the group alone held it back and that its
        // state is consulted anew for later touches.
        group.SetInteractable(true);
        f.Tap({270, 480}, {270, 480});
        EXPECT_EQ(f.clicks, 1);
    }
    {
        ButtonFixture f;
        f.button->SetInteractable(false);
        f.Tap({270, 480}, {270, 480});
        // Calling Click() directly is refused as well, so the switch does not depend on the touch
        // path.
        f.button->Click();
        EXPECT_EQ(f.clicks, 0) << "button not interactable";
    }
    {
        ButtonFixture f;
        // A panel drawn over the button (created later, so on top) takes the touch.
        GameObject& cover = f.scene.CreateObject("Cover", &f.window->GetTransform());
        // Stretched over the whole window, the panel lies over the button's centre where the taps
        // land.
        cover.AddComponent<RectTransform>().Stretch();
        Image& panel = cover.AddComponent<Image>();
        f.Tap({270, 480}, {270, 480});
        EXPECT_EQ(f.clicks, 0) << "covered";
        panel.SetRaycastTarget(false);  // a decoration lets touches through
        f.Tap({270, 480}, {270, 480});
        EXPECT_EQ(f.clicks, 1);
        CanvasGroup& group = cover.AddComponent<CanvasGroup>();
        // The panel is made a target again first, so that only the group's setting can explain the
        // tap getting through.
        panel.SetRaycastTarget(true);
        group.SetBlocksRaycasts(false);
        f.Tap({270, 480}, {270, 480});
        EXPECT_EQ(f.clicks, 2) << "a group that blocks nothing lets touches through";
    }
    {
        ButtonFixture f;
        // Switched off after the scene has started, so a button that was already live must stop
        // responding along with its parent.
        f.window->SetActive(false);
        f.Tap({270, 480}, {270, 480});
        EXPECT_EQ(f.clicks, 0) << "window switched off";
    }
}
}  // namespace
