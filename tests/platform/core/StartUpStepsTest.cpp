// The start-up's steps: their order (with the steps a step adds), a step
// that asks to be called again, one that fails, and the browser's frames of
// a budget each, where a long call of the system's runs alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/StartUpSteps.h"

namespace {
/// A step that notes its name in `log` and then returns `result`.
StartUpSteps::Work Note(std::string& log, const std::string& name, StepResult result = StepResult::Done) {
    return [&log, name, result](std::string&) {
        log += name;
        return result;
    };
}

TEST(StartUpSteps, RunsInOrderWithAddedStepsRightAfterTheirMaker) {
    StartUpSteps steps;
    std::string log;
    int calls = 0;
    steps.Add("open", [&](std::string&) {
        log += "o";
        // What needs the opened thing comes next, before the steps already listed.
        steps.Add("x", Note(log, "x"));
        steps.Add("y", Note(log, "y"));
        return StepResult::Done;
    });
    steps.Add("twice", [&](std::string&) {
        log += "t";
        return ++calls < 2 ? StepResult::Again : StepResult::Done;
    });
    steps.Add("last", Note(log, "l"));
    std::string error;
    EXPECT_TRUE(steps.RunAll(error)) << error;
    EXPECT_EQ(log, "oxyttl");
    EXPECT_EQ(steps.Count(), 5u);
    EXPECT_TRUE(steps.Finished());
}

TEST(StartUpSteps, AFailureStopsTheListWithItsReason) {
    const struct {
        const char* reason;  // what the step says ("": nothing)
        const char* error;   // what the caller is told
    } cases[] = {
        {"no OpenGL ES 3.0 context", "no OpenGL ES 3.0 context"},
        {"", "window failed"},  // a silent failure is named after its step
    };
    for (const auto& c : cases) {
        StartUpSteps steps;
        std::string log;
        steps.Add("data", Note(log, "d"));
        steps.Add("window", [&](std::string& error) {
            error = c.reason;
            return StepResult::Failed;
        });
        steps.Add("game", Note(log, "g"));
        std::string error;
        EXPECT_FALSE(steps.RunAll(error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(log, "d") << "nothing after the failed step runs";
        EXPECT_EQ(steps.DoneCount(), 1u);
        EXPECT_EQ(steps.NextName(), "window");
        // Asked again, it stays failed and runs nothing.
        std::string again;
        EXPECT_EQ(steps.RunFor(1.0, [] { return 0.0; }, again), StepResult::Failed);
        EXPECT_EQ(log, "d");
    }
}

TEST(StartUpSteps, FramesTakeStepsUntilTheBudgetIsSpentAndALongCallRunsAlone) {
    StartUpSteps steps;
    std::string log;
    double now = 0.0;
    // Each step takes 3 ms of the clock.
    auto timed = [&](const std::string& name) {
        return [&log, &now, name](std::string&) {
            log += name;
            now += 0.003;
            return StepResult::Done;
        };
    };
    for (const char* name : {"a", "b", "c", "d"}) steps.Add(name, timed(name));
    steps.Add("G", timed("G"), /*alone=*/true);  // the GPU context
    steps.Add("e", timed("e"));
    const auto clock = [&] { return now; };
    std::string error;
    std::string frames;
    StepResult result = StepResult::Again;
    while (result == StepResult::Again) {
        result = steps.RunFor(0.008, clock, error);
        frames += log + "|";
        log.clear();
    }
    EXPECT_EQ(result, StepResult::Done) << error;
    // 8 ms: three steps of 3 ms; the long call waits for a frame of its own and has it to itself.
    EXPECT_EQ(frames, "abc|d|G|e|");
}
}  // namespace
