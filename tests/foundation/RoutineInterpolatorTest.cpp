// Frame-routine interpolators: the exact step sequences of CoroutineInterpolator
// and OldInterpolator, their exits and bad durations, and the subscriber.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/AInterpolator.h"
#include "foundation/AInterpolatorSubscriber.h"
#include "foundation/CoroutineInterpolator.h"
#include "foundation/OldInterpolator.h"
#include "support/TestEngine.h"

namespace {

// Checks two interpolators that run as frame routines by recording each call with its value and
// frame and comparing the result with exact lists. CoroutineInterpolator calls a Target directly,
// while OldInterpolator raises events that a Listener on a child object subscribes to.
// RoutineWorld and OldWorld hold the engine, objects and interpolators as plain structs, so
// fixtures can inherit them and table tests can build a new one for each case. Making a Routine
// runs nothing; StartRoutine begins it, and Frames then carries it forward.
struct RoutineCall {
    char kind;  // 'i' start, 's' step, 'f' end
    float value;
    long frame;
    // Exact float comparison works here because the steps are binary fractions: 0.0625 s of a 0.25
    // s run is exactly 0.25.
    bool operator==(const RoutineCall& o) const { return kind == o.kind && value == o.value && frame == o.frame; }
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in RoutineCall's namespace.
// Failures then print calls like "s 0.5 @2" instead of raw bytes.
void PrintTo(const RoutineCall& c, std::ostream* os) {
    *os << c.kind << ' ' << c.value << " @" << c.frame;
}

class Host : public Component {};

// A target that notes each call with its frame.
class Target : public IInterpolateble {
public:
    explicit Target(const Clock& clock) : m_clock(&clock) {}
    void Init(float t) override { calls.push_back({'i', t, m_clock->FrameCount()}); }
    void Fin(float t) override { calls.push_back({'f', t, m_clock->FrameCount()}); }
    void OnInterpolate(float t) override { calls.push_back({'s', t, m_clock->FrameCount()}); }
    std::vector<RoutineCall> calls;

private:
    const Clock* m_clock;
};

// Receives an OldInterpolator's events as a subscriber would, and can Exit
// the run from inside its start handler.
class Listener : public AInterpolatorSubscriber {
public:
    std::vector<RoutineCall> calls;
    bool exitOnInitialize = false;
    using AInterpolatorSubscriber::Interpolator;

protected:
    void OnInitialize(float t) override {
        calls.push_back({'i', t, Frame()});
        // Exits after the call is recorded, so the start still shows in the list.
        if (exitOnInitialize) Interpolator().Exit();
    }
    void OnFinalize(float t) override { calls.push_back({'f', t, Frame()}); }
    void OnInterpolate(float t) override { calls.push_back({'s', t, Frame()}); }

private:
    long Frame() const { return GetEngine().clock.FrameCount(); }
};

// Frames of 1/16 s, exact in binary, so a 0.25 s run ends on its fourth frame.
struct RoutineWorld {
    TestEngine t;
    Host& host = t.scene.CreateObject("host").AddComponent<Host>();
    // Order matters: target points at the clock in t, and driver is built on target, so each is
    // constructed after what it uses and destroyed before it.
    Target target{t.engine.clock};
    CoroutineInterpolator driver{target};

    RoutineWorld() {
        t.engine.clock.SetFixedFrameDelta(1.0f / 16.0f);
        t.scene.Start();
    }

    /// `calls` as expected, with frames counted from now.
    std::vector<RoutineCall> FromNow(std::vector<RoutineCall> calls) const {
        // Changes its own by-value copy, so the case table keeps relative frames. After two idle
        // frames, an expected frame 4 becomes 6.
        for (RoutineCall& c : calls) c.frame += t.engine.clock.FrameCount();
        return calls;
    }
};
struct RoutineTest : ::testing::Test, RoutineWorld {};

// The start call and first step share the starting frame. Each later frame adds 0.0625 / 0.25 =
// 0.25, so the end value and the end call both come on frame 4. With 0.01 s, a single frame covers
// 6.25 times the run, and the value is held at 1.
TEST_F(RoutineTest, CoroutineInterpolatorStepsFromStartToEnd) {
    struct Case {
        const char* name;
        std::function<Routine(CoroutineInterpolator&)> make;
        std::vector<RoutineCall> expected;
    };
    const std::vector<Case> cases = {
        {"0 to 1",
         [](CoroutineInterpolator& d) { return d.Interpolate01(0.25f); },
         {{'i', 0, 0},
          {'s', 0, 0},
          {'s', 0.25f, 1},
          {'s', 0.5f, 2},
          {'s', 0.75f, 3},
          {'s', 1, 4},
          {'f', 1, 4}}},
        {"1 to 0",
         [](CoroutineInterpolator& d) { return d.Interpolate10(0.25f); },
         {{'i', 1, 0},
          {'s', 1, 0},
          {'s', 0.75f, 1},
          {'s', 0.5f, 2},
          {'s', 0.25f, 3},
          {'s', 0, 4},
          {'f', 0, 4}}},
        {"a frame longer than the run",
         [](CoroutineInterpolator& d) { return d.Interpolate01(0.01f); },
         {{'i', 0, 0}, {'s', 0, 0}, {'s', 1, 1}, {'f', 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutineWorld f;
        Routine routine = c.make(f.driver);
        f.t.Frames(2);
        EXPECT_TRUE(f.target.calls.empty());  // nothing until it is started
        EXPECT_FALSE(f.driver.IsInterpolating());
        const std::vector<RoutineCall> expected = f.FromNow(c.expected);
        const RoutineHandle run = f.host.StartRoutine(std::move(routine));
        EXPECT_TRUE(f.driver.IsInterpolating());
        f.t.Frames(8);
        EXPECT_EQ(f.target.calls, expected);
        EXPECT_FALSE(f.driver.IsInterpolating());
        EXPECT_FALSE(run.IsRunning());
    }
}

TEST_F(RoutineTest, AnAbandonedCoroutineRunGetsNoEnd) {
    host.StartRoutine(driver.Interpolate01(1.0f));
    t.Frames(2);
    host.GetGameObject().SetActive(false);  // ends the host's routines
    host.GetGameObject().SetActive(true);
    t.Frames(20);
    // The start call, the step on the starting frame and one step for each of two frames make
    // four; the later twenty frames add none.
    ASSERT_EQ(target.calls.size(), 4u);
    EXPECT_EQ(target.calls.back().kind, 's');
    // Ending the host's routines does not clear the driver's flag, so true does not prove that a
    // run is still moving.
    EXPECT_TRUE(driver.IsInterpolating());
}

TEST_F(RoutineTest, AZeroDurationEndsTheRoutineWithItsOwnException) {
    bool caught = false;
    // A coroutine lambda reaches its captures through the closure object, so it is kept in a named
    // local that outlives the routine, not in a temporary.
    auto outer = [&]() -> Routine {
        try {
            co_await driver.Interpolate10(0.0f);
        } catch (const AInterpolator::InvalidDurationException&) {
            // This handler comes first so that an exception of AInterpolator's type, or one
            // derived from it, fails the test instead of setting caught.
            ADD_FAILURE() << "the per-frame interpolator's exception";
        } catch (const CoroutineInterpolator::InvalidDurationException&) {
            caught = true;
        }
    };
    host.StartRoutine(outer());
    // No frame has passed: StartRoutine runs the routine up to its first wait, and the zero
    // duration throws before that.
    EXPECT_TRUE(caught);

    // Started directly, the scheduler logs it and ends the routine.
    host.StartRoutine(driver.Interpolate01(0.0f));
    t.Frames(2);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_FALSE(driver.IsInterpolating());
    // One error, not two, because the exception caught inside outer never reached the scheduler.
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find("duration is 0"), std::string::npos);
}

// An OldInterpolator on "host", heard by a Listener on a child object.
struct OldWorld : RoutineWorld {
    // Added before the listener, which looks for an interpolator on the objects above it as soon
    // as it is enabled.
    OldInterpolator& old = host.GetGameObject().AddComponent<OldInterpolator>();
    Listener& listener = t.scene.CreateObject("listener", &host.GetTransform()).AddComponent<Listener>();

    OldWorld() {
        old.SetDuration(0.25f);
        old.SetFilter(Curve::Linear(0.0f, 0.0f, 1.0f, 2.0f));  // doubles: its value at 1 is 2
    }
};
struct OldInterpolatorTest : ::testing::Test, OldWorld {};

// The curve turns progress 0.25, 0.5 and 0.75 into 0.5, 1 and 1.5. The last step bypasses it and
// sends the raw end, 1 instead of 2, and the end event repeats that value.
TEST_F(OldInterpolatorTest, StepsThroughTheCurveAndEndsOnTheRawValue) {
    struct Case {
        const char* name;
        std::function<void(OldWorld&)> run;
        std::vector<RoutineCall> expected;
    };
    const std::vector<Case> cases = {
        {"0 to 1, a loop asked for and not made",
         [](OldWorld& f) { f.host.StartRoutine(f.old.Interpolate01(OldInterpolator::Params::Reverse)); },
         {{'i', 0, 0}, {'s', 0, 0}, {'s', 0.5f, 1}, {'s', 1, 2}, {'s', 1.5f, 3}, {'s', 1, 4}, {'f', 1, 4}}},
        {"1 to 0",
         [](OldWorld& f) { f.host.StartRoutine(f.old.Interpolate10(OldInterpolator::Params::NoLoop)); },
         {{'i', 1, 0}, {'s', 2, 0}, {'s', 1.5f, 1}, {'s', 1, 2}, {'s', 0.5f, 3}, {'s', 0, 4}, {'f', 0, 4}}},
        {"Exit during the run",
         [](OldWorld& f) {
             f.host.StartRoutine(f.old.Interpolate01(OldInterpolator::Params::NoLoop));
             f.t.Frames(1);
             // Comes after the step of frame 1, so the run ends on frame 2 instead of 4. It still
             // sends the end value and the end event.
             f.old.Exit();
         },
         {{'i', 0, 0}, {'s', 0, 0}, {'s', 0.5f, 1}, {'s', 1, 2}, {'f', 1, 2}}},
        {"Exit from the start handler",
         [](OldWorld& f) {
             // Must be set before the start, since the start event is raised inside StartRoutine.
             // The step at 0 is then skipped, and the end value follows on the same frame.
             f.listener.exitOnInitialize = true;
             f.host.StartRoutine(f.old.Interpolate01(OldInterpolator::Params::NoLoop));
         },
         {{'i', 0, 0}, {'s', 1, 0}, {'f', 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OldWorld f;
        c.run(f);
        f.t.Frames(10);
        EXPECT_EQ(f.listener.calls, c.expected);
        EXPECT_FALSE(f.old.IsInterpolating());
    }
}

TEST_F(OldInterpolatorTest, ZeroDurationEndsTheRoutineAtItsFirstStep) {
    old.SetDuration(0.0f);
    Routine routine = old.Interpolate01(OldInterpolator::Params::NoLoop);
    old.SetDuration(0.25f);  // the routine keeps the duration it was made with
    host.StartRoutine(std::move(routine));
    t.Frames(3);
    // The duration is checked before the start event, so a listener never hears a start that has
    // no end.
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(old.IsInterpolating());
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find("OldInterpolator: the duration is 0"), std::string::npos);
}

TEST_F(OldInterpolatorTest, SubscriberHearsOnlyWhileEnabledAndNeverTwice) {
    listener.SetEnabled(false);
    EXPECT_EQ(old.OnInitialize.Count() + old.OnInterpolate.Count() + old.OnFinalize.Count(), 0u);
    listener.SetEnabled(true);
    listener.GetGameObject().SetActive(false);
    listener.GetGameObject().SetActive(true);
    // The listener has been switched off and on twice by now, once by itself and once with its
    // object. A count of one shows that each unsubscribe matched its subscribe; a leftover handler
    // would deliver every event twice.
    EXPECT_EQ(old.OnInitialize.Count(), 1u);
    EXPECT_EQ(old.OnInterpolate.Count(), 1u);
    EXPECT_EQ(old.OnFinalize.Count(), 1u);

    listener.SetEnabled(false);
    host.StartRoutine(old.Interpolate01(OldInterpolator::Params::NoLoop));
    t.Frames(6);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(OldInterpolatorTest, ASubscriberWithNoInterpolatorAboveLogsAndSubscribesNothing) {
    Listener& stray = t.scene.CreateObject("stray").AddComponent<Listener>();  // enabled at once
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find("\"stray\""), std::string::npos);
    EXPECT_THROW(stray.Interpolator(), AInterpolatorSubscriber::NoInterpolatorFoundException);
    EXPECT_EQ(&listener.Interpolator(), &old);

    stray.GetTransform().SetParent(&host.GetTransform());  // found on every read
    EXPECT_EQ(&stray.Interpolator(), &old);
}

}  // namespace

TEST(RoutineInterpolators, StandStillAtTimeScaleZeroAndGoOnAfterIt) {
    // Both run 0 to 1 over four frames of 1/16 s; time stops after the first frame.
    struct Case {
        const char* name;
        std::function<void(OldWorld&)> start;
        // The lambdas below must name this reference return type. Without it they would return a
        // copy, and the reference would outlive that temporary.
        std::function<const std::vector<RoutineCall>&(OldWorld&)> calls;
    };
    const Case cases[] = {
        {"CoroutineInterpolator", [](OldWorld& f) { f.host.StartRoutine(f.driver.Interpolate01(0.25f)); },
         [](OldWorld& f) -> const std::vector<RoutineCall>& { return f.target.calls; }},
        {"OldInterpolator",
         [](OldWorld& f) { f.host.StartRoutine(f.old.Interpolate01(OldInterpolator::Params::NoLoop)); },
         [](OldWorld& f) -> const std::vector<RoutineCall>& { return f.listener.calls; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OldWorld f;
        c.start(f);
        f.t.Frames(1);
        // This is 0.25 for CoroutineInterpolator and 0.5 for OldInterpolator, whose curve doubles
        // the same progress.
        const float reached = c.calls(f).back().value;
        f.t.engine.clock.SetTimeScale(0.0f);
        f.t.Frames(20);
        for (const RoutineCall& call : c.calls(f)) {
            EXPECT_NE(call.kind, 'f') << "frozen time ends nothing";
            // At most, not equal: the list also holds the earlier, lower values, and a frozen run
            // may repeat its last one.
            EXPECT_LE(call.value, reached) << "frozen time moves nothing, at frame " << call.frame;
        }
        f.t.engine.clock.SetTimeScale(1.0f);
        // One of the four frames of time was used before the freeze, so three more at 0.25 each
        // reach the end.
        f.t.Frames(3);
        ASSERT_FALSE(c.calls(f).empty());
        EXPECT_EQ(c.calls(f).back().kind, 'f') << "three more frames of time finish the run";
    }
}
