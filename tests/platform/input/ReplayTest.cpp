/*
 * Checks touch replays from text to game: a script is parsed, polled by tick, read through the
 * touch input system and written back by a recorder. Scripts list only changes, and the source
 * fills in resting fingers and folds or holds back events when display frames and ticks differ.
 * Most tests turn the touches of a frame into a short string, so a whole run is compared as a
 * list. Malformed scripts must give an exact message and leave the earlier replay loaded. The
 * recorder's output is parsed again, which ties the writing and reading sides to one format.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/core/FrameSystem.h"
#include "platform/input/ReplayRecorder.h"
#include "platform/input/ReplayTouchSource.h"
#include "platform/input/TouchInput.h"
#include "support/TestEngine.h"

namespace {
// After the header a line holds frame, phase, x, y and an optional finger, 0 when left out. Frame
// 2 has no line: finger 0 simply rests there. Text after # is ignored.
const char* GOOD = R"(# a short drag and a second finger
screen 540 960

1 began 100 200
3 moved 110 230   # the finger moves on frame 3
4 began 400 50 1
5 ended 120 260
6 cancelled 400 60 1
)";

// Gives lines such as "0 began 100 200 | 1 moved 5 6", or an empty string for no touches. The
// names are indexed by the phase's value, so their order must match the order of TouchPhase.
// Coordinates lose their fractions, so a difference below one pixel may not show.
std::string Describe(int count, const std::array<Touch, 5>& touches) {
    static const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
    std::string out;
    for (int i = 0; i < count; ++i) {
        const Touch& t = touches[static_cast<std::size_t>(i)];
        if (i) out += " | ";
        out += std::to_string(t.fingerId) + " " + names[static_cast<int>(t.phase)] + " " +
               std::to_string(static_cast<int>(t.position.x)) + " " +
               std::to_string(static_cast<int>(t.position.y));
    }
    return out;
}

std::vector<std::string> PlayFrames(ReplayTouchSource& replay, int frames) {
    std::vector<std::string> out;
    std::array<Touch, 5> touches{};
    // Polls frames from 1 upward. Describe takes the array by reference and runs after Poll has
    // filled it, so it reads the new touches. The array is reused, and only the first count
    // entries are read.
    for (int f = 1; f <= frames; ++f) out.push_back(Describe(replay.Poll(f, touches), touches));
    return out;
}
}  // namespace

TEST(ReplayTouchSource, PlaysFrameByFrameFillingInStationaryFingers) {
    ReplayTouchSource replay;
    std::string error;
    ASSERT_TRUE(replay.Parse(GOOD, "drag.replay", error)) << error;
    EXPECT_EQ(replay.ScreenWidth(), 540);
    EXPECT_EQ(replay.ScreenHeight(), 960);
    EXPECT_EQ(replay.LastFrame(), 6);
    const std::vector<std::string> expected{
        "0 began 100 200",
        "0 stationary 100 200",
        "0 moved 110 230",
        "0 stationary 110 230 | 1 began 400 50",
        "0 ended 120 260 | 1 stationary 400 50",
        "1 cancelled 400 60",  // the older finger is gone: the second one is now first
        "",
    };
    // Seven polls against a last frame of 6: the extra one shows that the replay ends in silence
    // instead of repeating its last touch.
    EXPECT_EQ(PlayFrames(replay, 7), expected);
}

TEST(ReplayTouchSource, MovedTouchesCarryTheirDeltaAndPollingBackRewinds) {
    ReplayTouchSource replay;
    std::string error;
    ASSERT_TRUE(replay.Parse(GOOD, "drag.replay", error)) << error;
    std::array<Touch, 5> touches{};
    replay.Poll(1, touches);
    replay.Poll(2, touches);
    ASSERT_EQ(replay.Poll(3, touches), 1);
    EXPECT_EQ(touches[0].deltaPosition, glm::vec2(10.0f, 30.0f));
    // Frames polled out of order start the replay over.
    EXPECT_EQ(Describe(replay.Poll(1, touches), touches), "0 began 100 200");
    // A frame that spans ticks 2 to 4 (a slow display) sees all of them: the move of tick 3 too.
    EXPECT_EQ(Describe(replay.Poll(4, touches), touches), "0 moved 110 230 | 1 began 400 50");
    // Having rewound to tick 1, this frame covers ticks 2 to 4. The delta is measured from the
    // position last reported, (100, 200), to (110, 230); tick 4 only adds the second finger.
    EXPECT_EQ(touches[0].deltaPosition, glm::vec2(10.0f, 30.0f));
}

// Frames are not ticks on most displays: a slow one folds ticks into a
// frame, a fast one shows a tick for several frames.
TEST(ReplayTouchSource, FramesSpanningTicksFoldThemAndNoTouchIsLost) {
    const char* text = "screen 540 960\n"
                       "1 began 100 200\n2 moved 110 200\n3 moved 130 210\n"
                       "5 ended 130 210\n"
                       "6 began 50 50\n7 ended 50 50\n"  // a quick tap
                       "8 began 60 60\n";
    // One display's run: seen holds one entry for each polled tick, in the same order.
    struct Case {
        const char* display;
        std::vector<long> ticks;  // polled, one a frame
        std::vector<std::string> seen;
    };
    // At 30 Hz the poll at tick 6 covers ticks 5 and 6, a lift and a new press of the same finger.
    // A finger has one phase in a frame, so the press waits for the poll at 8 and its lift for the
    // poll at 10. At 144 Hz a tick polled again changes nothing, and its touch reads as
    // stationary.
    const Case cases[] = {
        {"30 Hz", {2, 4, 6, 8, 10},
         {"0 began 110 200", "0 moved 130 210", "0 ended 130 210",  // the next touch waits for its own frame
          "0 began 50 50", "0 ended 50 50"}},
        {"one frame for it all", {10},
         {"0 began 130 210"}},  // the rest waits: the game sees the touch down before it lifts
        {"144 Hz", {1, 1, 2, 2, 3, 3, 3},
         {"0 began 100 200", "0 stationary 100 200", "0 moved 110 200", "0 stationary 110 200", "0 moved 130 210",
          "0 stationary 130 210", "0 stationary 130 210"}},
    };
    for (const Case& c : cases) {
        ReplayTouchSource replay;
        std::string error;
        ASSERT_TRUE(replay.Parse(text, "folds.replay", error)) << error;
        std::array<Touch, 5> touches{};
        std::vector<std::string> seen;
        for (long tick : c.ticks) seen.push_back(Describe(replay.Poll(tick, touches), touches));
        EXPECT_EQ(seen, c.seen) << c.display;
    }
    // Polled on, the single late frame's touch still lifts, and the taps follow, one frame each.
    ReplayTouchSource replay;
    std::string error;
    ASSERT_TRUE(replay.Parse(text, "folds.replay", error)) << error;
    std::array<Touch, 5> touches{};
    std::vector<std::string> seen;
    // The tick stays at 10, yet the polls do not count as repeats while events are waiting: each
    // one hands over the next phase until the queue has caught up.
    for (int i = 0; i < 5; ++i) seen.push_back(Describe(replay.Poll(10, touches), touches));
    EXPECT_EQ(seen, (std::vector<std::string>{"0 began 130 210", "0 ended 130 210", "0 began 50 50",
                                              "0 ended 50 50", "0 began 60 60"}));
}

namespace {
struct BadCase {
    const char* name;
    const char* text;
    const char* message;
    // GoogleTest finds this function by argument lookup and prints the case's name in its
    // messages; without it the struct would be shown as raw bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};
}  // namespace

class MalformedReplay : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedReplay, IsRefusedWithTheFileTheLineAndWhatIsWrong) {
    ReplayTouchSource replay;
    std::string error;
    // A good replay goes in first, so the checks at the end can tell whether the failed parse
    // touched it. Its width of 100 and single event serve as the marks.
    ASSERT_TRUE(replay.Parse("screen 100 200\n1 began 5 5\n", "old.replay", error));
    EXPECT_FALSE(replay.Parse(GetParam().text, "bad.replay", error));
    EXPECT_EQ(error, GetParam().message);
    // The replay loaded before is kept whole.
    EXPECT_EQ(replay.ScreenWidth(), 100);
    EXPECT_EQ(replay.EventCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Input, MalformedReplay,
    ::testing::Values(
        BadCase{"empty", "# nothing\n\n", "bad.replay:1: missing the header line 'screen WIDTH HEIGHT'"},
        BadCase{"noHeader", "1 began 1 1\n",
                "bad.replay:1: missing the header line 'screen WIDTH HEIGHT' before the first touch"},
        BadCase{"badSize", "screen 540 -1\n",
                "bad.replay:1: the header must be 'screen WIDTH HEIGHT' with whole numbers from 1 to 16384"},
        BadCase{"hugeScreen", "screen 540 16385\n",
                "bad.replay:1: the header must be 'screen WIDTH HEIGHT' with whole numbers from 1 to 16384"},
        BadCase{"twoHeaders", "screen 1 1\nscreen 2 2\n",
                "bad.replay:2: a second 'screen' line; the header comes once, first"},
        BadCase{"fewFields", "screen 1 1\n1 began 3\n",
                "bad.replay:2: expected 'frame phase x y [finger]', found 3 fields"},
        BadCase{"frameZero", "screen 1 1\n0 began 1 1\n",
                "bad.replay:2: frame '0' is not a whole number from 1 to 10000000"},
        BadCase{"frameWord", "screen 1 1\nfirst began 1 1\n",
                "bad.replay:2: frame 'first' is not a whole number from 1 to 10000000"},
        // The last frame plus the tail run after it once overflowed a long.
        BadCase{"frameBeyondAnyRun", "screen 1 1\n9223372036854775807 began 1 1\n",
                "bad.replay:2: frame '9223372036854775807' is not a whole number from 1 to 10000000"},
        BadCase{"frameTooLargeForALong", "screen 1 1\n99999999999999999999 began 1 1\n",
                "bad.replay:2: frame '99999999999999999999' is not a whole number from 1 to 10000000"},
        BadCase{"backwards", "screen 1 1\n5 began 1 1\n4 ended 1 1\n",
                "bad.replay:3: frame 4 comes after frame 5; frames must not go back"},
        BadCase{
            "phase", "screen 1 1\n1 pressed 1 1\n",
            "bad.replay:2: unknown phase 'pressed' (expected began, moved, stationary, ended or cancelled)"},
        BadCase{"x", "screen 1 1\n1 began 1,5 1\n", "bad.replay:2: x '1,5' is not a number from -1 to 2"},
        BadCase{"xFarOffScreen", "screen 100 100\n1 began 1e30 1\n",
                "bad.replay:2: x '1e30' is not a number from -100 to 200"},
        BadCase{"yNotFinite", "screen 1 1\n1 began 1 nan\n", "bad.replay:2: y 'nan' is not a number from -1 to 2"},
        BadCase{"finger", "screen 1 1\n1 began 1 1 -2\n",
                "bad.replay:2: finger '-2' is not a whole number from 0 to 9"},
        BadCase{"fingerTen", "screen 1 1\n1 began 1 1 10\n",
                "bad.replay:2: finger '10' is not a whole number from 0 to 9"},
        BadCase{"twiceInFrame", "screen 1 1\n1 began 1 1\n1 moved 2 2\n",
                "bad.replay:3: finger 0 is listed twice in frame 1"},
        BadCase{"beganTwice", "\nscreen 1 1\n1 began 1 1\n2 began 2 2\n",
                "bad.replay:4: finger 0 begins at frame 2 but is already down since line 3"},
        BadCase{"movedWhileUp", "screen 1 1\n1 began 1 1\n2 ended 1 1\n3 moved 2 2\n",
                "bad.replay:4: finger 0 is 'moved' at frame 3 but is not down (no 'began' before)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayTouchSource, AMissingFileOrAFolderIsAnErrorNamingIt) {
    ReplayTouchSource replay;
    std::string error;
    EXPECT_FALSE(replay.Load("/nonexistent/dir/run.replay", error));
    EXPECT_EQ(error, "/nonexistent/dir/run.replay: cannot open the replay file");
    // The temporary directory stands in for a folder that exists. It must be named as a folder
    // rather than reported as a file that cannot be opened.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(replay.Load(folder, error));
    EXPECT_EQ(error, folder.string() + ": is a folder, not a replay file");
}

TEST(TouchInput, PollsTheReplayForTheClocksFrameAndTheHeaderSetsTheScreen) {
    TestEngine t;
    const auto file = std::filesystem::temp_directory_path() / "ballgame_touch_input_test.replay";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(file) << "screen 720 1280\n2 began 10 20\n4 ended 12 22\n";
    ReplayTouchSource replay;
    std::string error;
    ASSERT_TRUE(replay.Load(file, error)) << error;
    // The file can go at once because Load has already taken in its contents; the polls below work
    // from memory.
    std::filesystem::remove(file);
    replay.ApplyScreen(t.engine.screen);
    EXPECT_EQ(t.engine.screen.Width(), 720);
    EXPECT_EQ(t.engine.screen.Height(), 1280);

    TouchInput input;
    input.SetSource(&replay);
    t.scene.AddSystem(input);
    std::vector<int> counts;
    std::vector<TouchPhase> phases;
    for (int f = 1; f <= 5; ++f) {
        t.Frames(1);
        counts.push_back(input.TouchCount());
        // Phases are gathered only from frames with a touch, so three entries stand against five
        // counts: frames 1 and 5 have none.
        if (input.TouchCount() > 0) phases.push_back(input.GetTouch(0).phase);
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}));
}

TEST(ReplayRecorder, WritesAReplayThatPlaysBackTheSameTouches) {
    ReplayTouchSource live;  // stands in for the window
    std::string error;
    ASSERT_TRUE(
        live.Parse("screen 540 960\n1 began 100.25 200\n3 moved 110 230\n4 began 400 50 1\n"
                   "5 ended 120 260\n6 cancelled 400 60 1\n7 began 1 2\n8 ended 1 2\n",
                   "live", error));
    // The recorder sits in front of the source: polling it polls the source, passes the touches on
    // and notes them. It is given the screen size for the header it writes.
    ReplayRecorder recorder(live, 540, 960);
    std::vector<std::string> seen;
    std::array<Touch, 5> touches{};
    for (int f = 1; f <= 9; ++f) seen.push_back(Describe(recorder.Poll(f, touches), touches));

    ReplayTouchSource again;
    ASSERT_TRUE(again.Parse(recorder.Text(), "recorded", error)) << error << "\n" << recorder.Text();
    EXPECT_EQ(PlayFrames(again, 9), seen);
    // The comparison above cuts fractions off, so the text itself is searched to show that 100.25
    // was not rounded.
    EXPECT_NE(recorder.Text().find("1 began 100.25 200\n"), std::string::npos);
}

namespace {
/// Hands out one scripted frame of touches per poll, whatever the tick.
struct ScriptedFrames : TouchSource {
    std::vector<std::vector<Touch>> frames;
    std::size_t next = 0;
    int Poll(long, std::span<Touch> out) override {
        // Once the script is used up, further polls report no touches.
        if (next >= frames.size()) return 0;
        const std::vector<Touch>& f = frames[next++];
        // A scripted frame must fit into the caller's array; the ones below hold at most two
        // touches against room for five.
        std::copy(f.begin(), f.end(), out.begin());
        return static_cast<int>(f.size());
    }
};
// Builds a touch with its delta left at zero; the scripts using it state positions alone.
Touch At(int id, TouchPhase phase, float x, float y) {
    Touch t{};
    t.fingerId = id;
    t.phase = phase;
    t.position = {x, y};
    return t;
}
}  // namespace

TEST(ReplayRecorder, OnADisplayFasterThanTheTicksItWritesOneLineAFingerATickAndKeepsQuickTaps) {
    using P = TouchPhase;
    ScriptedFrames live;
    live.frames = {
        {At(7, P::Began, 10, 10)},  // tick 1: down and moving
        {At(7, P::Moved, 12, 10)},
        {At(7, P::Moved, 14, 10)},  // tick 2
        {At(7, P::Ended, 14, 10), At(8, P::Began, 50, 50)},  // tick 3: a lift, and another finger
        {At(8, P::Ended, 50, 50), At(9, P::Began, 70, 70)},  // a tap within the tick; one more finger
        {At(9, P::Moved, 72, 70)},  // tick 4
    };
    // One tick for each scripted frame. Ticks 1 and 3 are polled twice, as on a display that is
    // faster than the ticks.
    const long ticks[] = {1, 1, 2, 3, 3, 4};
    ReplayRecorder recorder(live, 540, 960);
    std::array<Touch, 5> touches{};
    for (long tick : ticks) recorder.Poll(tick, touches);
    // The two polls of tick 1 become one line that keeps the beginning and takes the later
    // position, 12. Live fingers 7, 8 and 9 are renumbered 0, 1 and 2. The second finger begins
    // and ends within tick 3, but a replay may list a finger once in a frame, so its end moves to
    // tick 4.
    EXPECT_EQ(recorder.Text(),
              "screen 540 960\n"
              "1 began 12 10\n"
              "2 moved 14 10\n"
              "3 ended 14 10\n3 began 50 50 1\n3 began 70 70 2\n"  // the lifted number is not reused in its tick
              "4 ended 50 50 1\n4 moved 72 70 2\n");             // the tap ends a tick later
    ReplayTouchSource again;
    std::string error;
    // The parser refuses a finger listed twice in a frame or frames that go back, so a clean parse
    // shows that the recorder kept those rules.
    EXPECT_TRUE(again.Parse(recorder.Text(), "recorded", error)) << error;
}

// A 30 Hz display's frame takes two physics steps: each step reads the
// touches of its own tick, and the frame's readers see both steps gathered.
TEST(TouchInput, EachStepOfALongFrameSeesItsOwnTickAndTheFrameSeesThemAll) {
    // Stands in for the physics system: it asks for two steps in every frame and, within each
    // step, writes down the touches that step is shown.
    struct TwoSteps : FrameSystem {
        TouchInput* input = nullptr;
        std::vector<std::string> steps;
        int PlanSteps(Scene&) override { return 2; }
        void StepPhysics(Scene&) override {
            std::array<Touch, 5> seen{};
            for (int i = 0; i < input->StepTouchCount(); ++i) seen[static_cast<std::size_t>(i)] = input->GetStepTouch(i);
            steps.push_back(Describe(input->StepTouchCount(), seen));
        }
    };
    TestEngine t;
    t.engine.clock.SetFixedFrameDelta(2.0f / 60.0f);
    ReplayTouchSource replay;
    std::string error;
    ASSERT_TRUE(replay.Parse("screen 100 100\n1 began 10 20\n2 moved 14 20\n3 moved 18 20\n4 ended 20 20\n"
                             "5 began 50 50\n6 ended 52 50\n7 began 60 60\n8 began 60 70 1\n",
                             "taps.replay", error))
        << error;
    TouchInput input;
    input.SetSource(&replay);
    TwoSteps physics;
    physics.input = &input;
    t.scene.AddSystem(input);
    t.scene.AddSystem(physics);
    std::vector<std::string> frames;
    std::vector<float> moves;
    // Four frames of two ticks run through the eight ticks of the script exactly.
    for (int f = 0; f < 4; ++f) {
        t.Frames(1);
        std::array<Touch, 5> seen{};
        for (int i = 0; i < input.TouchCount(); ++i) seen[static_cast<std::size_t>(i)] = input.GetTouch(i);
        frames.push_back(Describe(input.TouchCount(), seen));
        // The value -1 marks a frame without touches, so it cannot be mistaken for a touch that
        // did not move.
        moves.push_back(input.TouchCount() ? input.GetTouch(0).deltaPosition.x : -1.0f);
    }
    // Entry n is tick n of the script. Step 8 has no line for finger 0, so that finger is filled
    // in as stationary beside the new one.
    EXPECT_EQ(physics.steps, (std::vector<std::string>{"0 began 10 20", "0 moved 14 20", "0 moved 18 20", "0 ended 20 20",
                                                        "0 began 50 50", "0 ended 52 50", "0 began 60 60",
                                                        "0 stationary 60 60 | 1 began 60 70"}));
    // A beginning keeps its place and no delta; a move then a lift is one ended touch;
    // a tap within the frame is its beginning and then its end.
    EXPECT_EQ(frames, (std::vector<std::string>{"0 began 14 20", "0 ended 20 20", "0 began 50 50 | 0 ended 52 50",
                                                 "0 began 60 60 | 1 began 60 70"}));
    // The second frame covers the move to 18 and the lift at 20. Its delta is 20 - 14 = 6, counted
    // from where the first frame left the finger, not the 2 of the last tick alone.
    EXPECT_EQ(moves, (std::vector<float>{0.0f, 6.0f, 0.0f, 0.0f}));
}
