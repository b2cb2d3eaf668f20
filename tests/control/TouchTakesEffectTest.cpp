// A touch moves the ball in the frame it arrives: the drag read in frame N
// turns gravity before frame N's physics step, so the ball's velocity
// changes in frame N, not one frame later. Headless, on the shipped data,
// with a replayed drag.
#include <gtest/gtest.h>

#include <vector>

#include "ball/IBallAutomaton.h"
#include "control/IFireStateQuery.h"
#include "level/Section.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/PlainBallAutomaton.h"
#include "support/PlayfieldRig.h"
#include "support/TestEngine.h"

namespace {

constexpr int DRAG_FRAME = 31;  // the first frame whose touch is a drag

TEST(TouchTakesEffect, TheBallAnswersADragInTheFrameItArrives) {
    TestEngine t;
    PlayfieldRig rig{t.engine};
    PlainBallAutomaton automaton;
    std::string error;
    ASSERT_TRUE(rig.Open("screen 540 960\n30 began 270 200\n31 moved 400 400\n40 moved 140 500\n", automaton, error))
        << error;
    rig.scene->Start();
    const Section open{"open", {}, {}};
    const Section* sections[] = {&open};
    rig.StartLevel(sections);

    // The frame each one first changed in, counted as the replay counts them.
    int gravityFrame = 0, velocityFrame = 0;
    glm::vec2 gravity = rig.physics.Gravity(), velocity = rig.field.ballBody->Velocity();
    glm::vec2 gravityAtDrag{0.0f}, velocityChange{0.0f};
    for (int frame = 1; frame <= 45; ++frame) {
        rig.scene->RunFrame(TestEngine::kFrame);
        const glm::vec2 g = rig.physics.Gravity(), v = rig.field.ballBody->Velocity();
        if (!gravityFrame && g != gravity) {
            gravityFrame = frame;
            gravityAtDrag = g;
        }
        if (!velocityFrame && v != velocity) {
            velocityFrame = frame;
            velocityChange = v - velocity;
        }
        gravity = g;
        velocity = v;
    }
    EXPECT_EQ(gravityFrame, DRAG_FRAME);
    EXPECT_EQ(velocityFrame, DRAG_FRAME);
    // ... and it is the new gravity that moved it.
    ASSERT_GT(glm::length(velocityChange), 0.0f);
    EXPECT_GT(glm::dot(glm::normalize(velocityChange), glm::normalize(gravityAtDrag)), 0.99f);
}
}  // namespace
