// The fever's hold: the ball hangs still for one run of the TimeManager, then goes on at its old speed.
#include <gtest/gtest.h>

#include "control/TimeManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace {

// Frames and physics steps of 1/64 s, a hold of a quarter second (16 frames).
struct HoldFixture {
    static constexpr float kStep = 1.0f / 64.0f;
    TestEngine t;
    Physics2D physics{t.engine};
    Rigidbody2D* ball = nullptr;
    TimeManager* hold = nullptr;

    HoldFixture() {
        t.engine.clock.SetFixedFrameDelta(kStep);
        t.engine.clock.SetFixedDeltaTime(kStep);
        t.scene.AddSystem(physics);
        physics.SetGravity({0.0f, -10.0f});
        GameObject& logic = t.scene.CreateObject("LogicBall");
        logic.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        ball = &logic.AddComponent<Rigidbody2D>();
        logic.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        hold = &t.scene.CreateObject("TimeManager").AddComponent<TimeManager>();
        hold->m_ball = ball;
        hold->SetDuration(0.25f);
        t.scene.Start();
        t.Frames(1);
    }
};

TEST(TimeManager, HoldsTheBallStillUntilTheFrameAfterItsRunThenGivesItsSpeedBack) {
    HoldFixture f;
    const glm::vec2 v(3.0f, 4.0f);
    f.ball->SetVelocity(v);
    f.ball->SetGravityScale(0.5f);
    f.hold->SlowMotion();
    EXPECT_EQ(f.ball->Velocity(), glm::vec2(0.0f));
    EXPECT_EQ(f.ball->GravityScale(), 0.0f);
    const glm::vec2 heldAt = f.ball->Position();
    for (int frame = 1; frame <= 16; ++frame) {  // the run itself: p reaches 1 on frame 16
        f.t.Frames(1);
        ASSERT_EQ(f.ball->Velocity(), glm::vec2(0.0f)) << "frame " << frame;
        ASSERT_EQ(f.ball->Position(), heldAt) << "frame " << frame;
    }
    f.t.Frames(1);  // the frame after: released
    EXPECT_EQ(f.ball->Velocity(), v);
    EXPECT_EQ(f.ball->GravityScale(), 1.0f);  // exactly 1, whatever it was before
    EXPECT_FALSE(f.hold->IsHolding());
    f.t.Frames(1);
    EXPECT_NE(f.ball->Position(), heldAt);  // and it moves on
}

TEST(TimeManager, ASecondHoldDuringTheFirstRestartsItAndReleasesTheBallAtRest) {
    HoldFixture f;
    f.ball->SetVelocity({5.0f, 0.0f});
    f.hold->SlowMotion();
    f.t.Frames(8);
    f.hold->SlowMotion();
    EXPECT_EQ(f.hold->SavedVelocity(), glm::vec2(0.0f));
    f.t.Frames(16);
    EXPECT_TRUE(f.hold->IsHolding());  // timed from the second call
    EXPECT_EQ(f.ball->GravityScale(), 0.0f);
    f.t.Frames(1);
    EXPECT_FALSE(f.hold->IsHolding());
    EXPECT_EQ(f.ball->Velocity(), glm::vec2(0.0f));
    EXPECT_EQ(f.ball->GravityScale(), 1.0f);
}

TEST(TimeManager, ZeroDurationIsRefusedAndTheBallIsLeftAlone) {
    HoldFixture f;
    f.hold->SetDuration(0.0f);
    f.ball->SetVelocity({1.0f, 2.0f});
    EXPECT_THROW(f.hold->SlowMotion(), AInterpolator::InvalidDurationException);
    EXPECT_EQ(f.ball->Velocity(), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(f.ball->GravityScale(), 1.0f);
}

}  // namespace
