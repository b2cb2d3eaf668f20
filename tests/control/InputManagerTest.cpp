// Touch input: which touches are accepted, and the down, drag, up and swipe events they raise.
#include <gtest/gtest.h>

#include "control/ControlTestSupport.h"
#include "control/InputManager.h"
#include "platform/input/ReplayTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace {

using TP = TouchPhase;

// Fractions of the view, in the order SetMargins takes them; the brace initialisers below depend
// on that order. A top margin of 0.1 on 800 pixels puts the upper edge at 720.
struct Margins {
    float top, bottom, right, left;
};

// A 400 x 800 picture and frames of 1/16 s keep every viewport value and every
// touch duration exact; a swipe may last two frames.
struct InputFixture {
    TestEngine t;
    TouchInput touches;
    ScriptedTouches script;
    InputManager* input = nullptr;

    // The default shortest swipe of 0.25 is 100 pixels across the 400-pixel width, and the default
    // longest time of 0.125 s is two frames.
    explicit InputFixture(Margins m, float minSwipe = 0.25f, float maxSwipeTime = 0.125f) {
        t.engine.screen.SetSize(400, 800);
        t.engine.clock.SetFixedFrameDelta(0.0625f);
        touches.SetSource(&script);
        // The service has to be registered before Start for the InputManager to find it; the last
        // test here shows the warning raised without it.
        t.engine.Register<TouchInput>(&touches);
        t.scene.AddSystem(touches);
        t.scene.CreateObject("Camera").AddComponent<Camera>();
        input = &t.scene.CreateObject("Input").AddComponent<InputManager>();
        input->SetMargins(m.top, m.bottom, m.right, m.left);
        input->SetMinSwipeLength(minSwipe);
        input->SetMaxSwipeTime(maxSwipeTime);
        t.scene.Start();
    }
    /// Plays these frames after those played so far.
    void Play(const std::vector<std::vector<Touch>>& frames) {
        // ScriptedTouches keeps its place by index, so appending does not replay older frames,
        // even if the vector moves its storage.
        script.frames.insert(script.frames.end(), frames.begin(), frames.end());
        // One engine frame per scripted frame, so each set of touches is polled once.
        t.Frames(static_cast<int>(frames.size()));
    }
};

// The area: x from 100 to 300 pixels, y from 200 to 720.
constexpr Margins kMargins{0.1f, 0.25f, 0.25f, 0.25f};

// One case: each inner vector of `frames` holds the touches of one engine frame, and `expected`
// lists the log lines in the order they are raised.
struct TouchCase {
    const char* name;
    Margins margins;
    std::vector<std::vector<Touch>> frames;
    std::vector<std::string> expected;
};

class TouchCases : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchCases, RaisesTheExpectedEvents) {
    const TouchCase& c = GetParam();
    // The log is built before the fixture, so it listens from the first frame on and is destroyed
    // after it.
    TouchEventLog log;
    InputFixture f(c.margins);
    f.Play(c.frames);
    // The whole list is compared, so an extra event or a changed order fails as much as a missing
    // one.
    EXPECT_EQ(log.lines, c.expected);
}

// Drags and swipes are measured from where the touch began, not from the previous frame: moves to
// 220 and then 240 from 200 log 20 and then 40. A touch lifted two frames after it began has
// lasted 0.125 s and can still be a swipe; three frames, 0.1875 s, are too long. Sliding out to x
// 350, past the edge at 300, ends the touch in that frame with an up and, being quick and long
// enough, a swipe of 150 pixels, but no drag. Coming back inside does not revive it.
INSTANTIATE_TEST_SUITE_P(
    Touches, TouchCases,
    ::testing::Values(
        // Lasting exactly the longest swipe time and travelling exactly the shortest swipe.
        TouchCase{
            "SwipeAtBothLimits",
            kMargins,
            {{Finger(TP::Began, 200, 400)}, {Finger(TP::Moved, 300, 400)}, {Finger(TP::Ended, 300, 400)}},
            {"down 200,400", "drag 100,0", "vdrag 0.25,0", "up 300,400", "swipe 100,0"}},
        TouchCase{
            "OneDragPairPerMovingFrameFromTheStart",
            kMargins,
            {{Finger(TP::Began, 200, 400)},
             {Finger(TP::Moved, 220, 440)},
             {Finger(TP::Moved, 240, 480)},
             {Finger(TP::Ended, 240, 480)}},
            {"down 200,400", "drag 20,40", "vdrag 0.05,0.05", "drag 40,80", "vdrag 0.1,0.1", "up 240,480"}},
        TouchCase{"TooSlowForASwipe",
                  kMargins,
                  {{Finger(TP::Began, 200, 400)},
                   {Finger(TP::Moved, 300, 400)},
                   {Finger(TP::Stationary, 300, 400)},
                   {Finger(TP::Ended, 300, 400)}},
                  {"down 200,400", "drag 100,0", "vdrag 0.25,0", "up 300,400"}},
        TouchCase{"TooShortForASwipe",
                  kMargins,
                  {{Finger(TP::Began, 200, 400)}, {Finger(TP::Ended, 299, 400)}},
                  {"down 200,400", "up 299,400"}},
        TouchCase{"RestingFingerRaisesNoDrag",
                  kMargins,
                  {{Finger(TP::Began, 200, 400)},
                   {Finger(TP::Stationary, 200, 400)},
                   {Finger(TP::Stationary, 200, 400)},
                   {Finger(TP::Ended, 200, 400)}},
                  {"down 200,400", "up 200,400"}},
        TouchCase{"BeginningOnTheAreasCornerIsAccepted",
                  kMargins,
                  {{Finger(TP::Began, 100, 200)}, {Finger(TP::Ended, 100, 200)}},
                  {"down 100,200", "up 100,200"}},
        TouchCase{
            "BeginningInAMarginIsIgnoredWhole",
            kMargins,
            {{Finger(TP::Began, 50, 400)}, {Finger(TP::Moved, 200, 400)}, {Finger(TP::Ended, 200, 400)}},
            {}},
        TouchCase{"SlidingOutEndsTheTouchThere",
                  kMargins,
                  {{Finger(TP::Began, 200, 400)},
                   {Finger(TP::Moved, 250, 400)},
                   {Finger(TP::Moved, 350, 400)},
                   {Finger(TP::Moved, 250, 400)},
                   {Finger(TP::Ended, 250, 400)}},
                  {"down 200,400", "drag 50,0", "vdrag 0.125,0", "up 350,400", "swipe 150,0"}},
        TouchCase{"OnlyTheFirstTouchIsFollowed",
                  kMargins,
                  {{Finger(TP::Began, 200, 400), Finger(TP::Began, 250, 500, 1)},
                   {Finger(TP::Stationary, 200, 400), Finger(TP::Moved, 280, 500, 1)},
                   {Finger(TP::Ended, 200, 400), Finger(TP::Ended, 280, 500, 1)}},
                  {"down 200,400", "up 200,400"}},
        TouchCase{"NoMarginsTheWholeViewIsTheArea",
                  Margins{0, 0, 0, 0},
                  {{Finger(TP::Began, 0, 0)}, {Finger(TP::Moved, 400, 800)}, {Finger(TP::Ended, 400, 800)}},
                  {"down 0,0", "drag 400,800", "vdrag 1,1", "up 400,800", "swipe 400,800"}}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST(InputManager, ReplayedDragsHonourTheMargins) {
    // Frame n ends at tick 3.75 n, rounded up, so each entry falls into a frame of its own and
    // frame 3 gets none. The first touch travels 120 pixels but takes four frames, and the flick
    // takes two frames but covers just 50 / 800 = 0.0625 of the height, so neither becomes a
    // swipe.
    constexpr const char* kReplay =
        "screen 400 800\n"
        "# counted in sixtieths of a second: the frames of 1/16 s end at ticks 4, 8, 12, 15, 19, 23, 27, 30, ...\n"
        "# out of the area to the right, back in, lifted: silent after leaving\n"
        "4 began 200 400\n"
        "8 moved 240 400\n"
        "15 moved 280 400\n"
        "19 moved 320 400\n"
        "23 moved 260 400\n"
        "27 ended 260 400\n"
        "# in the bottom margin: ignored\n"
        "30 began 150 150\n"
        "34 moved 150 300\n"
        "38 ended 150 300\n"
        "# a short flick up\n"
        "42 began 150 600\n"
        "45 moved 150 650\n"
        "49 ended 150 650\n";
    ReplayTouchSource replay;
    std::string error;
    // Stops here if the text does not parse, with the parser's message in the output.
    ASSERT_TRUE(replay.Parse(kReplay, "drag.replay", error)) << error;
    TouchEventLog log;
    InputFixture f(kMargins);
    // Takes the place of the fixture's scripted source before the first frame is played.
    f.touches.SetSource(&replay);
    // Fourteen frames reach tick 52.5, past the last entry at 49.
    f.t.Frames(14);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 200,400", "drag 40,0", "vdrag 0.1,0", "drag 80,0",
                                                   "vdrag 0.2,0", "up 320,400", "down 150,600", "drag 0,50",
                                                   "vdrag 0,0.0625", "up 150,650"}));
}

TEST(InputManager, CancelledTouchStaysValidUntilTheNextTouchBegins) {
    TouchEventLog log;
    InputFixture f(kMargins);
    f.Play({{Finger(TP::Began, 200, 400)}, {Finger(TP::Canceled, 210, 400)}});
    // Cancelling leaves HasValidTouch true. The flag is cleared when the next touch begins outside
    // the area, here at x 50 where the area starts at 100.
    EXPECT_TRUE(f.input->HasValidTouch());
    f.Play({{Finger(TP::Began, 50, 400)}});  // a new touch, in the margin
    EXPECT_FALSE(f.input->HasValidTouch());
    // A cancelled touch raises no up and no drag, so a listener cannot count on an up for each
    // down.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 200,400"}));
}

TEST(InputManager, MarginsKeepTheAreaFromTurningInsideOut) {
    struct Row {
        Margins in, out;
    };
    // After the clamp to 0..1, bottom and left are kept as given while top and right give way:
    // bottom 0.7 leaves at most 0.3 for the top. The area may shrink to nothing, but its edges do
    // not cross.
    const Row rows[] = {
        {{0.2f, 0.3f, 0.1f, 0.4f}, {0.2f, 0.3f, 0.1f, 0.4f}},    // already sound
        {{0.6f, 0.7f, 0.2f, 0.3f}, {0.3f, 0.7f, 0.2f, 0.3f}},    // bottom past 1 - top pulls the top
        {{0.2f, 0.3f, 0.9f, 0.5f}, {0.2f, 0.3f, 0.5f, 0.5f}},    // left past 1 - right pulls the right
        {{-1.0f, 2.0f, 0.5f, -3.0f}, {0.0f, 1.0f, 0.5f, 0.0f}},  // each held to 0..1 first
    };
    TestEngine t;
    // The scene is not started: the setter itself applies the rule. One component takes all the
    // rows, so a margin left over from an earlier row would show.
    InputManager& input = t.scene.CreateObject("Input").AddComponent<InputManager>();
    for (const Row& r : rows) {
        input.SetMargins(r.in.top, r.in.bottom, r.in.right, r.in.left);
        EXPECT_FLOAT_EQ(input.TopMargin(), r.out.top);
        EXPECT_FLOAT_EQ(input.BottomMargin(), r.out.bottom);
        EXPECT_FLOAT_EQ(input.RightMargin(), r.out.right);
        EXPECT_FLOAT_EQ(input.LeftMargin(), r.out.left);
    }
}

TEST(InputManager, WithoutTouchServiceWarnsAndReadsNothing) {
    TouchEventLog log;
    TestEngine t;
    t.scene.CreateObject("Input").AddComponent<InputManager>();
    t.scene.Start();
    t.Frames(3);
    // One warning for three frames: it is given once and not repeated per frame.
    EXPECT_EQ(t.warnings.size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
