// GeneratedTouchSource: a program's finger reads exactly like a real one.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/input/GeneratedTouchSource.h"

namespace {
// One row of the script: the action is run, then the source is polled once. The rows share one
// finger and run in order, so inserting or moving a row changes what the later ones should expect.
struct Step {
    const char* what;
    void (*act)(GeneratedTouchSource&);
    int count;          // touches reported at the next poll
    TouchPhase phase;   // of touch 0, when there is one
    glm::vec2 position;
};

void Nothing(GeneratedTouchSource&) {}
}  // namespace

TEST(GeneratedTouchSource, ReportsBeganMovedStationaryAndEndedAsTheFingerIsCommanded) {
    // A poll reports one phase of the finger, so commands given within a frame spread over the
    // following polls. Press, lift and press again takes three: began, ended, began. The position
    // does not queue, which is why the first of these already shows {8, 8} and not {7, 7}.
    const std::vector<Step> steps = {
        {"nothing down", Nothing, 0, TouchPhase::Began, {}},
        {"press", [](GeneratedTouchSource& f) { f.Press({10, 20}); }, 1, TouchPhase::Began, {10, 20}},
        {"rest", Nothing, 1, TouchPhase::Stationary, {10, 20}},
        {"move", [](GeneratedTouchSource& f) { f.MoveTo({15, 30}); }, 1, TouchPhase::Moved, {15, 30}},
        {"a second press while down is ignored", [](GeneratedTouchSource& f) { f.Press({90, 90}); }, 1,
         TouchPhase::Stationary, {15, 30}},
        {"release", [](GeneratedTouchSource& f) { f.Release(); }, 1, TouchPhase::Ended, {15, 30}},
        {"up", Nothing, 0, TouchPhase::Began, {}},
        {"a tap within one frame: began", [](GeneratedTouchSource& f) { f.Press({5, 5}); f.Release(); }, 1,
         TouchPhase::Began, {5, 5}},
        {"... then ended", Nothing, 1, TouchPhase::Ended, {5, 5}},
        {"released again: nothing", [](GeneratedTouchSource& f) { f.Release(); }, 0, TouchPhase::Began, {}},
        {"press, lift and press within one frame: began",
         [](GeneratedTouchSource& f) { f.Press({7, 7}); f.Release(); f.Press({8, 8}); }, 1, TouchPhase::Began, {8, 8}},
        {"... ended", Nothing, 1, TouchPhase::Ended, {8, 8}},
        {"... and down again, as commanded", Nothing, 1, TouchPhase::Began, {8, 8}},
        {"... resting", Nothing, 1, TouchPhase::Stationary, {8, 8}},
    };
    GeneratedTouchSource finger;
    std::array<Touch, 5> out{};
    long frame = 0;
    for (const Step& step : steps) {
        step.act(finger);
        const int count = finger.Poll(++frame, out);
        ASSERT_EQ(count, step.count) << step.what;
        // With no touch reported, the row's phase and position are mere fillers and out holds
        // nothing to compare.
        if (count == 0) continue;
        EXPECT_EQ(out[0].phase, step.phase) << step.what;
        EXPECT_EQ(out[0].position, step.position) << step.what;
    }
}
