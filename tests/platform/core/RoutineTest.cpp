// Frame routines: first step at once, one step per frame, nesting, waiting,
// ending with their object, and errors.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Component.h"
#include "support/TestEngine.h"

namespace {
using Steps = std::vector<std::string>;

// Coroutines record their progress in a list of strings, and each test starts them on a host
// component, advances the engine by whole frames and compares the list. Between two frames the
// list shows exactly how far every routine has got. The coroutines hold the list by reference, so
// it must outlive them.
class Host : public Component {};

// With frames = 2 this logs name0 at the start, name1 one frame later and name.end one frame after
// that. The name is taken by value because the coroutine keeps its own copy, while a reference to
// the caller's temporary string would dangle after the first suspension.
Routine Counter(Steps& steps, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        steps.push_back(name + std::to_string(i));
        co_await NextFrame{};
    }
    steps.push_back(name + ".end");
}

Routine Outer(Steps& steps) {
    steps.push_back("outer.begin");
    // Awaiting a Routine runs it as part of this one, so inner0 is logged right after outer.begin
    // without waiting for a frame.
    co_await Counter(steps, "inner", 2);
    steps.push_back("outer.end");
}

Routine Throws(Steps& steps) {
    steps.push_back("before");
    // Puts the throw one frame after the start, so the error arises while the routine is being
    // resumed and not inside StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

Routine CatchesNested(Steps& steps) {
    try {
        // The nested routine's exception comes out of this co_await, one frame after the await
        // began.
        co_await Throws(steps);
    } catch (const std::runtime_error& e) {
        steps.push_back(std::string("caught ") + e.what());
    }
}

// Takes a handle to a routine already started on its own, so this one only waits for it and does
// not drive it as Outer drives Counter.
Routine WaitsFor(Steps& steps, RoutineHandle other) {
    co_await other;
    steps.push_back("waited");
}

struct RoutineFixture : ::testing::Test {
    TestEngine t;
    Host* host = nullptr;
    Steps steps;
    void SetUp() override {
        host = &t.scene.CreateObject("host").AddComponent<Host>();
        t.scene.Start();
    }
};

TEST_F(RoutineFixture, FirstStepRunsAtOnceThenOneStepPerFrame) {
    RoutineHandle h = host->StartRoutine(Counter(steps, "c", 2));
    EXPECT_EQ(steps, Steps{"c0"});
    EXPECT_TRUE(h.IsRunning());
    t.Frames(1);
    EXPECT_EQ(steps, (Steps{"c0", "c1"}));
    t.Frames(1);
    EXPECT_EQ(steps, (Steps{"c0", "c1", "c.end"}));
    EXPECT_FALSE(h.IsRunning());
    // A finished routine must also leave the scene's count, not just report that it has stopped.
    EXPECT_EQ(t.scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, AwaitedRoutineRunsNestedAndTheOuterGoesOnInTheSameFrame) {
    host->StartRoutine(Outer(steps));
    EXPECT_EQ(steps, (Steps{"outer.begin", "inner0"}));
    t.Frames(1);
    EXPECT_EQ(steps, (Steps{"outer.begin", "inner0", "inner1"}));
    t.Frames(1);
    EXPECT_EQ(steps, (Steps{"outer.begin", "inner0", "inner1", "inner.end", "outer.end"}));
}

TEST_F(RoutineFixture, AwaitingAHandleWaitsForThatRoutineToFinish) {
    RoutineHandle counter = host->StartRoutine(Counter(steps, "c", 1));
    host->StartRoutine(WaitsFor(steps, counter));
    t.Frames(1);  // counter ends this frame; the waiter sees it next frame at the latest
    t.Frames(1);
    EXPECT_EQ(steps, (Steps{"c0", "c.end", "waited"}));
}

TEST_F(RoutineFixture, DeactivatingTheObjectEndsItsRoutines) {
    RoutineHandle h = host->StartRoutine(Counter(steps, "c", 5));
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Reactivating must not revive the routine: three more frames would otherwise add c1 to c3.
    host->GetGameObject().SetActive(true);
    t.Frames(3);
    EXPECT_EQ(steps, Steps{"c0"});
}

TEST_F(RoutineFixture, AnExceptionEndsTheRoutineAndIsLoggedWithTheObjectName) {
    RoutineHandle h = host->StartRoutine(Throws(steps));
    t.Frames(1);
    EXPECT_FALSE(h.IsRunning());
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find("\"host\""), std::string::npos);
    EXPECT_NE(t.errors[0].find("boom"), std::string::npos);
}

TEST_F(RoutineFixture, ANestedRoutinesExceptionReachesTheAwaitingRoutine) {
    host->StartRoutine(CatchesNested(steps));
    t.Frames(1);
    EXPECT_EQ(steps, (Steps{"before", "caught boom"}));
    // A caught exception counts as handled, so nothing is logged, unlike in the test before.
    EXPECT_TRUE(t.errors.empty());
}

TEST_F(RoutineFixture, WaitForSecondsFollowsScaledTime) {
    // The list is a parameter and not a capture, because the coroutine stores its parameters but
    // reaches captures through the lambda object.
    auto wait = [](Steps& s) -> Routine {
        co_await WaitForSeconds{0.1f};
        s.push_back("done");
    };
    host->StartRoutine(wait(steps));
    t.engine.clock.SetTimeScale(0.0f);
    // At scale 0 no scaled time passes, so even thirty frames bring the wait no nearer to its end.
    t.Frames(30);
    EXPECT_TRUE(steps.empty());
    t.engine.clock.SetTimeScale(1.0f);
    // Seven frames have to cover 0.1 seconds, which needs a frame step of at least about 0.0143
    // seconds.
    t.Frames(7);
    EXPECT_EQ(steps, Steps{"done"});
}
}  // namespace
