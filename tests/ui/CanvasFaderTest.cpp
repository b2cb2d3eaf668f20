// Result-window fades: opacity over time, when the window takes input, and its object's switch.
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "ui/CanvasFader.h"
#include "ui/UiTestSupport.h"

namespace {
constexpr float DURATION = 0.25f;  // 15 frames

// Each test builds its own scene, calls the fader and steps frames, so opacity and input are read
// at known points of a run. Dropping the curve check's 0.01 margin or changing DURATION shifts the
// frame counts written into the tests.
struct FaderScene : UiScene {
    GameObject& window = Element("Window");
    CanvasGroup& group = window.AddComponent<CanvasGroup>();
    CanvasFader& fader = window.AddComponent<CanvasFader>();

    explicit FaderScene(bool visible, bool disableWhenTransparent = true) {
        fader.SetDuration(DURATION);
        fader.SetDisableWhenTransparent(disableWhenTransparent);
        // Opacity and the object's switch are made to agree before Start, so a visible window
        // begins at 1 and on, a hidden one at 0 and off.
        group.SetAlpha(visible ? 1.0f : 0.0f);
        window.SetActive(visible);
        scene.Start();
    }
    /// Frames until the run has ended, plus a couple to show nothing moves after.
    void RunOut() { Frames(static_cast<int>(DURATION * 60.0f) + 3); }
};

TEST(CanvasFader, FadeOutBlocksInputAtOnceFollowsTheCurveThenSwitchesTheWindowOff) {
    FaderScene f(true);
    f.fader.FadeOut(0.0f);
    EXPECT_FALSE(f.group.AcceptsInput()) << "no input while fading";
    EXPECT_FLOAT_EQ(f.group.Alpha(), 1.0f);

    float last = 1.0f;
    // Stops at frame 13, with opacity near 0.13: the run ends around frame 15, where the window
    // goes off and the checks in this loop would no longer hold.
    for (int frame = 1; frame < 14; ++frame) {
        f.Frames(1);
        EXPECT_LT(f.group.Alpha(), last) << "frame " << frame;
        // One frame moves the opacity by 1/15, about 0.067, so a margin of 0.01 still catches a
        // fade that is a single frame early or late.
        EXPECT_NEAR(f.group.Alpha(), 1.0f - frame / 15.0f, 0.01f) << "linear curve, frame " << frame;
        EXPECT_FALSE(f.group.AcceptsInput());
        EXPECT_TRUE(f.window.ActiveSelf());
        last = f.group.Alpha();
    }
    f.RunOut();
    EXPECT_FLOAT_EQ(f.group.Alpha(), 0.0f);
    EXPECT_FALSE(f.window.ActiveSelf());
    EXPECT_TRUE(f.group.AcceptsInput()) << "ready for the next time it shows";
}

TEST(CanvasFader, FadeInSwitchesTheWindowOnAtOnceAndWaitsForItsDelay) {
    FaderScene f(false);
    f.fader.FadeIn(0.8f);
    EXPECT_TRUE(f.window.ActiveSelf());
    EXPECT_FLOAT_EQ(f.group.Alpha(), 0.0f);
    EXPECT_FALSE(f.group.AcceptsInput());

    f.Frames(48);  // the 0.8 s delay
    EXPECT_FLOAT_EQ(f.group.Alpha(), 0.0f) << "still transparent through the delay";
    // 0.8 s is 48 frames; the second extra frame leaves room for the one on which the delay ends.
    f.Frames(2);
    EXPECT_GT(f.group.Alpha(), 0.0f);
    EXPECT_FALSE(f.group.AcceptsInput());
    f.RunOut();
    EXPECT_FLOAT_EQ(f.group.Alpha(), 1.0f);
    EXPECT_TRUE(f.group.AcceptsInput());
    EXPECT_TRUE(f.window.ActiveSelf());
}

TEST(CanvasFader, KeptWindowStaysOnTransparentAndTakingInput) {
    // With the switch-off disabled, full transparency does not block input: the finished window is
    // invisible yet still on and accepting touches.
    FaderScene f(true, false);
    f.fader.FadeOut(0.0f);
    f.RunOut();
    EXPECT_TRUE(f.window.ActiveSelf());
    EXPECT_FLOAT_EQ(f.group.Alpha(), 0.0f);
    EXPECT_TRUE(f.group.AcceptsInput());
}

TEST(CanvasFader, AFadeBegunDuringAnotherStartsFromItsOwnOpacity) {
    FaderScene f(true);
    f.fader.FadeOut(0.0f);
    f.Frames(6);
    // Six frames leave about 1 - 6/15 = 0.6. The guard makes sure the drop to 0 below is a real
    // jump, not a fade that had already finished.
    ASSERT_GT(f.group.Alpha(), 0.3f);
    f.fader.FadeIn(0.0f);  // back in before the window is gone
    EXPECT_FLOAT_EQ(f.group.Alpha(), 0.0f);
    // 18 frames, twice the 9 the fade-out had left, so a fade-out still running behind the fade-in
    // would have switched the window off by now.
    f.RunOut();
    EXPECT_FLOAT_EQ(f.group.Alpha(), 1.0f);
    EXPECT_TRUE(f.window.ActiveSelf()) << "the abandoned fade-out never switches it off";
    EXPECT_TRUE(f.group.AcceptsInput());
}

TEST(CanvasFader, WithoutACanvasGroupTheWindowIsStillSwitchedAndTheFaultNamed) {
    UiScene f;
    GameObject& window = f.Element("NoGroupWindow");
    CanvasFader& fader = window.AddComponent<CanvasFader>();
    fader.SetDuration(DURATION);
    window.SetActive(false);
    f.scene.Start();
    fader.FadeIn(0.0f);
    EXPECT_TRUE(window.ActiveSelf());
    // 20 frames outlast the 15-frame run, so the fade-in is over before the fade-out begins.
    f.Frames(20);
    fader.FadeOut(0.0f);
    f.Frames(20);
    EXPECT_FALSE(window.ActiveSelf());
    // Two fades ran without the group, yet one error is expected: a second would mean the fault is
    // logged per fade.
    EXPECT_EQ(f.errors.size(), 1u) << "reported once";
    EXPECT_TRUE(f.ErrorMentions({"NoGroupWindow", "CanvasGroup"}));
}
}  // namespace

TEST(CanvasFader, AFadeOutBeforeTheWindowWasSeenWholeHidesItAtOnce) {
    struct Case {
        const char* name;
        float fadeInDelay;  // < 0: no fade-in, the window stays off
        int framesBefore;
    };
    // At 10 frames the first case is still inside its 48-frame delay; at 8 of 15 the second stands
    // near 0.53; the negative delay skips FadeIn altogether.
    const Case cases[] = {
        {"during the fade-in's delay", 0.8f, 10},
        {"half faded in", 0.0f, 8},
        {"off and never faded in", -1.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaderScene f(false);
        if (c.fadeInDelay >= 0.0f) f.fader.FadeIn(c.fadeInDelay);
        f.Frames(c.framesBefore);
        f.fader.FadeOut(0.0f);
        // Checked before another frame runs: a fade-out started from its own opening opacity of 1
        // would flash the window up here.
        EXPECT_FLOAT_EQ(f.group.Alpha(), 0.0f) << "no jump to full opacity";
        EXPECT_FALSE(f.fader.IsShowing());
        // 20 frames cover a whole 15-frame run, so a fade that started late would show. ASSERT
        // leaves at the first bad frame instead of repeating the failure.
        for (int frame = 0; frame < 20; ++frame) {
            f.Frames(1);
            ASSERT_FLOAT_EQ(f.group.Alpha(), 0.0f) << "frame " << frame;
        }
        EXPECT_FALSE(f.window.ActiveSelf());
        EXPECT_TRUE(f.group.AcceptsInput()) << "ready for the next time it shows";
    }
}
