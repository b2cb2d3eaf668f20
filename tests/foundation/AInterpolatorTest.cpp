// Interpolator: delay, runs both ways, loops, pause, skip and bad durations on the fixed test clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/AInterpolator.h"
#include "support/TestEngine.h"

namespace {

using Direction = AInterpolator::Direction;
using LoopType = AInterpolator::LoopType;

struct Call {
    char kind;  // 'i' OnInitialize, 's' OnInterpolate, 'f' OnFinalize
    float value;
    long frame;
};

// Records every hook with the frame it came on.
class Probe : public AInterpolator {
public:
    std::vector<Call> calls;

protected:
    void OnInitialize(float t) override { calls.push_back({'i', t, Frame()}); }
    void OnFinalize(float t) override { calls.push_back({'f', t, Frame()}); }
    void OnInterpolate(float t) override { calls.push_back({'s', t, Frame()}); }

private:
    long Frame() const { return GetEngine().clock.FrameCount(); }
};

// Frames of 1/16 s, exact in binary, so a run's ends fall on known frames:
// a 0.5 s run takes 8 frames. The curve doubles its input, to tell filtered
// values from raw ones.
struct InterpolatorTest : ::testing::Test {
    static constexpr float FRAME = 1.0f / 16.0f;
    TestEngine t;
    Probe* probe = nullptr;

    InterpolatorTest() {
        t.engine.clock.SetFixedFrameDelta(FRAME);
        probe = &t.scene.CreateObject("probe").AddComponent<Probe>();
        probe->SetDuration(0.5f);
        probe->SetFilter(Curve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
        t.scene.Start();
    }
    static float Curve2(float raw) { return 2.0f * raw; }

    /// Expects one plain run among the calls from `from` on: initialised on
    /// `initFrame` with `start`, eight steps from `firstStep` on, then finalised.
    void ExpectRun(std::size_t from, float start, long initFrame, long firstStep,
                   bool finalised = true) const {
        const auto& c = probe->calls;
        ASSERT_GE(c.size(), from + 9 + (finalised ? 1 : 0));
        EXPECT_EQ(c[from].kind, 'i');
        EXPECT_EQ(c[from].value, start);
        EXPECT_EQ(c[from].frame, initFrame);
        for (int k = 1; k <= 8; ++k) {
            const Call& s = c[from + static_cast<std::size_t>(k)];
            SCOPED_TRACE("step " + std::to_string(k));
            EXPECT_EQ(s.kind, 's');
            EXPECT_FLOAT_EQ(s.value, Curve2(std::fabs(start - k / 8.0f)));
            EXPECT_EQ(s.frame, firstStep + k - 1);
        }
        if (finalised) {
            const Call& f = c[from + 9];
            EXPECT_EQ(f.kind, 'f');
            EXPECT_EQ(f.value, 1.0f - start);  // the raw end value, not the curve's
            EXPECT_EQ(f.frame, firstStep + 8);
        }
    }
};

TEST_F(InterpolatorTest, PlainRunsWaitTheirDelayThenStepToTheEnd) {
    struct Case {
        Direction direction;
        float delay;
        long firstStep;  // the delay's last frame only notes that it ran out
    };
    for (const Case& c : {Case{Direction::Forward, 0.0f, 1}, Case{Direction::Backward, 0.25f, 5},
                          Case{Direction::Forward, 0.125f, 3}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay));
        probe->calls.clear();
        const long begun = t.engine.clock.FrameCount();
        probe->Begin(c.direction, c.delay, LoopType::None);
        EXPECT_TRUE(probe->IsInterpolating());
        t.Frames(static_cast<int>(c.firstStep) + 7);
        EXPECT_TRUE(probe->IsInterpolating());  // the end value is shown; completion is next frame
        t.Frames(3);
        ExpectRun(0, c.direction == Direction::Forward ? 0.0f : 1.0f, begun, begun + c.firstStep);
        EXPECT_EQ(probe->calls.size(), 10u);
        EXPECT_FALSE(probe->IsInterpolating());
    }
}

TEST_F(InterpolatorTest, ReverseLoopTurnsForeverAndRepeatRestartsAfterEachDelay) {
    probe->Begin(Direction::Forward, 0.0f, LoopType::Reverse);
    t.Frames(40);
    ExpectRun(0, 0.0f, 0, 1, false);
    ExpectRun(9, 1.0f, 9, 10, false);
    ExpectRun(18, 0.0f, 18, 19, false);
    ExpectRun(27, 1.0f, 27, 28, false);
    for (const Call& c : probe->calls) EXPECT_NE(c.kind, 'f');
    EXPECT_TRUE(probe->IsInterpolating());

    probe->calls.clear();
    probe->Begin(Direction::Backward, 0.125f, LoopType::Repeat);  // replaces the loop above
    t.Frames(33);
    ExpectRun(0, 1.0f, 40, 43, false);
    ExpectRun(9, 1.0f, 51, 54, false);  // two delay frames again before every turn
    ExpectRun(18, 1.0f, 62, 65, false);
}

TEST_F(InterpolatorTest, PauseLeavesThePausedSpanOutOfTheRun) {
    probe->Pause();  // idle: nothing
    probe->Unpause();
    EXPECT_FALSE(probe->IsPaused());
    EXPECT_FALSE(probe->IsInterpolating());

    probe->Begin(Direction::Forward, 0.0f, LoopType::None);
    t.Frames(2);
    probe->Pause();
    EXPECT_TRUE(probe->IsPaused());
    EXPECT_FALSE(probe->IsInterpolating());
    t.Frames(4);
    EXPECT_EQ(probe->calls.size(), 3u);  // nothing while paused
    probe->Unpause();
    probe->Unpause();  // a second one adds nothing
    EXPECT_TRUE(probe->IsInterpolating());
    t.Frames(7);
    // Steps 1-2 on frames 1-2, then 3-8 on frames 7-12, finalised on 13.
    const auto& c = probe->calls;
    ASSERT_EQ(c.size(), 10u);
    EXPECT_FLOAT_EQ(c[3].value, Curve2(3.0f / 8.0f));
    EXPECT_EQ(c[3].frame, 7);
    EXPECT_FLOAT_EQ(c[8].value, Curve2(1.0f));
    EXPECT_EQ(c[8].frame, 12);
    EXPECT_EQ(c[9].kind, 'f');
    EXPECT_EQ(c[9].frame, 13);
}

TEST_F(InterpolatorTest, BeginWhilePausedKeepsThePauseAndItsSpan) {
    probe->Begin(Direction::Forward, 0.0f, LoopType::None);
    t.Frames(1);
    probe->Pause();  // at 1/16 s
    t.Frames(3);
    probe->Begin(Direction::Forward, 0.0f, LoopType::None);  // at 4/16 s
    EXPECT_TRUE(probe->IsInterpolating());
    EXPECT_TRUE(probe->IsPaused());
    t.Frames(1);
    probe->Unpause();  // adds 4/16 s, measured from the old pause
    probe->calls.clear();
    t.Frames(1);
    // 6/16 - 4/16 started - 4/16 paused: the run has not moved yet.
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_FLOAT_EQ(probe->calls[0].value, Curve2(0.0f));
}

TEST_F(InterpolatorTest, SkipToEndFinishesNextFrameAfterAnyDelayWithoutAFinalStep) {
    probe->Begin(Direction::Forward, 0.0f, LoopType::None);
    t.Frames(2);
    probe->SkipToEnd();
    t.Frames(2);
    ASSERT_EQ(probe->calls.size(), 4u);
    EXPECT_FLOAT_EQ(probe->calls[2].value, Curve2(2.0f / 8.0f));  // the last value shown stays
    EXPECT_EQ(probe->calls[3].kind, 'f');
    EXPECT_EQ(probe->calls[3].value, 1.0f);
    EXPECT_EQ(probe->calls[3].frame, 3);

    probe->calls.clear();
    probe->Begin(Direction::Backward, 0.25f, LoopType::None);
    probe->SkipToEnd();
    t.Frames(6);
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->calls[1].kind, 'f');
    EXPECT_EQ(probe->calls[1].value, 0.0f);
    EXPECT_EQ(probe->calls[1].frame, 9);  // four delay frames from frame 5 on
}

TEST_F(InterpolatorTest, NegativeDurationHoldsTheStartingValueForever) {
    probe->SetDuration(-1.0f);
    probe->Begin(Direction::Backward, 0.0f, LoopType::None);
    t.Frames(100);
    ASSERT_EQ(probe->calls.size(), 101u);
    for (std::size_t i = 1; i < probe->calls.size(); ++i) {
        EXPECT_EQ(probe->calls[i].kind, 's');
        EXPECT_FLOAT_EQ(probe->calls[i].value, Curve2(1.0f));
    }
    EXPECT_TRUE(probe->IsInterpolating());
}

TEST_F(InterpolatorTest, ZeroDurationFailsTheStartAndKeepsTheRunInProgress) {
    probe->Begin(Direction::Forward, 0.0f, LoopType::None);
    t.Frames(2);
    probe->SetDuration(0.0f);
    EXPECT_THROW(probe->Begin(Direction::Backward, 1.0f, LoopType::Repeat),
                 AInterpolator::InvalidDurationException);
    EXPECT_THROW(probe->Begin(static_cast<Direction>(7), 0.0f, LoopType::None), std::invalid_argument);
    probe->SetDuration(0.5f);
    t.Frames(7);
    ExpectRun(0, 0.0f, 0, 1);  // untouched: same direction, no delay, no loop, finalised once
    EXPECT_EQ(probe->calls.size(), 10u);
}

TEST_F(InterpolatorTest, ALoopThatMeetsAZeroDurationStopsWithALoggedError) {
    probe->Begin(Direction::Forward, 0.0f, LoopType::Repeat);
    t.Frames(4);
    probe->SetDuration(0.0f);  // the next turn cannot start
    t.Frames(8);
    EXPECT_FALSE(probe->IsInterpolating());
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find("\"probe\""), std::string::npos);
    EXPECT_EQ(probe->calls.back().kind, 's');  // no OnFinalize, no further OnInitialize
}

}  // namespace
