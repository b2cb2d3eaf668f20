// The world takes whole fixed steps at any refresh rate, and what is drawn
// (the body's object) stands where the body is at the frame's own time.
#include <gtest/gtest.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {
constexpr double STEP = 1.0 / 60.0;
constexpr float SPEED = 3.0f;  // units per second, along x

/// A ball gliding at SPEED from the origin, at `hz` frames a second.
struct Glide {
    TestEngine t;
    Physics2D physics{t.engine};
    GameObject& ball = t.scene.CreateObject("ball");
    Rigidbody2D& body = ball.AddComponent<Rigidbody2D>();

    explicit Glide(int hz) {
        t.scene.AddSystem(physics);
        t.engine.clock.SetFixedFrameDelta(1.0f / static_cast<float>(hz));
        body.SetGravityScale(0.0f);
        ball.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        t.scene.Start();
        body.SetVelocity({SPEED, 0.0f});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) t.scene.RunFrame(0.0f);
    }
    float Drawn() const { return ball.GetTransform().Position().x; }
};
}  // namespace

TEST(DrawBetweenSteps, WholeStepsAtEveryRefreshRateAndTheDrawingAtTheFramesOwnTime) {
    for (const int hz : {30, 60, 90, 120, 144, 250}) {
        Glide g(hz);
        for (int frame = 1; frame <= hz; ++frame) {  // one second
            g.Frames(1);
            const double time = static_cast<double>(frame) / hz;
            // The world has reached the frame's time, and stands less than a step past it.
            const double world = static_cast<double>(g.physics.StepCount()) * STEP;
            ASSERT_GE(world, time - 1e-4) << hz << " Hz, frame " << frame;
            ASSERT_LT(world, time + STEP - 1e-4) << hz << " Hz, frame " << frame;
            ASSERT_NEAR(g.body.Position().x, SPEED * world, 1e-4) << hz << " Hz, frame " << frame;
            // Drawn where the glide is at the frame's time: even advances, no whole-step judder.
            ASSERT_NEAR(g.Drawn(), SPEED * time, 1e-4) << hz << " Hz, frame " << frame;
            ASSERT_NEAR(g.physics.DrawFraction(), 1.0 - (world - time) / STEP, 1e-3) << hz << " Hz";
        }
    }
}

TEST(DrawBetweenSteps, AtSixtyHertzTheObjectStandsExactlyWhereTheStepLeftIt) {
    Glide g(60);
    for (int frame = 1; frame <= 600; ++frame) {
        g.Frames(1);
        ASSERT_EQ(g.physics.StepCount(), frame);
        ASSERT_EQ(g.physics.DrawFraction(), 1.0f);
        ASSERT_EQ(g.Drawn(), g.body.Position().x);  // bit for bit: runs at 60 Hz stay as they were
    }
}

TEST(DrawBetweenSteps, AJumpIsDrawnAtOnceNeverAsAGlide) {
    // At 144 Hz most frames end between steps, so a glide from the old place would show.
    struct Jump {
        const char* how;
        void (*move)(Glide&);
    };
    const Jump jumps[] = {
        {"the object moved", [](Glide& g) { g.ball.GetTransform().SetPosition({10.0f, 5.0f, 0.0f}); }},
        {"the body teleported", [](Glide& g) { g.body.SetPosition({10.0f, 5.0f}); }},
    };
    for (const Jump& jump : jumps) {
        Glide g(144);
        g.Frames(7);
        ASSERT_LT(g.physics.DrawFraction(), 1.0f) << "the jump must come between steps";
        jump.move(g);
        for (int frame = 1; frame <= 3; ++frame) {
            g.Frames(1);
            const glm::vec3 drawn = g.ball.GetTransform().Position();
            EXPECT_NEAR(drawn.y, 5.0f, 1e-4) << jump.how;
            EXPECT_GE(drawn.x, 10.0f - 1e-4) << jump.how << ", frame " << frame << " after";
            EXPECT_LE(drawn.x, 10.0f + SPEED * frame / 144.0f + 1e-3) << jump.how;
        }
    }
}

TEST(DrawBetweenSteps, ABodyThatDoesNotInterpolateIsDrawnAtItsLastStep) {
    Glide g(144);
    g.body.SetInterpolates(false);
    for (int frame = 1; frame <= 144; ++frame) {
        g.Frames(1);
        ASSERT_EQ(g.Drawn(), g.body.Position().x) << "frame " << frame;
    }
}

TEST(DrawBetweenSteps, AtTimeScaleZeroNothingMovesNotEvenTheDrawing) {
    Glide g(144);
    g.Frames(5);
    const float drawn = g.Drawn();
    const long steps = g.physics.StepCount();
    g.t.engine.clock.SetTimeScale(0.0f);
    g.Frames(50);
    EXPECT_EQ(g.Drawn(), drawn);
    EXPECT_EQ(g.physics.StepCount(), steps);
    g.t.engine.clock.SetTimeScale(1.0f);
    g.Frames(1);
    EXPECT_NEAR(g.Drawn(), drawn + SPEED / 144.0f, 1e-4);
}

TEST(DrawBetweenSteps, FramesBetweenStepsAllocateNothing) {
    Glide g(144);
    g.Frames(60);
    alloc_count::Scope scope;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 50 == 0) g.ball.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});  // a jump now and then
        g.Frames(1);
    }
    EXPECT_EQ(scope.Count(), 0u);
}
