// Barrier and lifter on the fixed test clock: close, lift, restore mid-run, relift, clamping, bad durations.
#include <gtest/gtest.h>

#include "feedback/ParticleSystemPlayer.h"
#include "level/BarrierController.h"
#include "level/Lifter.h"
#include "platform/fx/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

// Frames of 1/16 s, exact in binary: a 0.5 s run takes 8 frames, a 0.25 s delay 4.
constexpr float FRAME = 1.0f / 16.0f;
constexpr float TOLERANCE = 1e-5f;
// The outer edges stay put while the parts grow. The left part is centred at -2.5 with no width
// when open and at -1.25 with width 2.5 when shut, so its outer edge is at -2.5 both times. Its
// inner edge travels from -2.5 to 0, where it meets the right part.
const glm::vec3 LEFT_OPEN{-2.5f, 0.0f, 0.0f}, LEFT_SHUT{-1.25f, 0.0f, 0.0f};
const glm::vec3 RIGHT_OPEN{2.5f, 0.0f, 0.0f}, RIGHT_SHUT{1.25f, 0.0f, 0.0f};
const glm::vec3 THIN{0.0f, 0.5f, 0.2f}, WIDE{2.5f, 0.5f, 0.2f};

// The pointers refer to objects in t's scene, so they must not be used after the rig is gone.
struct BarrierRig {
    TestEngine t;
    Transform* left;
    Transform* right;
    BarrierController* barrier;

    BarrierRig() {
        t.engine.clock.SetFixedFrameDelta(FRAME);
        GameObject& drawing = t.scene.CreateObject("Checkpoint");
        left = &t.scene.CreateObject("Left", &drawing.GetTransform()).GetTransform();
        right = &t.scene.CreateObject("Right", &drawing.GetTransform()).GetTransform();
        barrier = &drawing.AddComponent<BarrierController>();
        barrier->SetBarriers(left, right);
        barrier->SetStartingPositions(LEFT_OPEN, RIGHT_OPEN);
        barrier->SetTargetPositions(LEFT_SHUT, RIGHT_SHUT);
        barrier->SetStartingScales(THIN, THIN);
        barrier->SetTargetScales(WIDE, WIDE);
        barrier->SetDuration(0.5f);
        barrier->SetFilter(Curve::Linear());
        t.scene.Start();
        // Puts the parts into the state the tests start from: hidden, at the starting positions
        // and scales set above.
        barrier->Restore();
    }

    /// Both parts where a close that got `k` of the way puts them.
    void ExpectAt(float k) const {
        EXPECT_NEAR(glm::distance(left->LocalPosition(), glm::mix(LEFT_OPEN, LEFT_SHUT, k)), 0.0f, TOLERANCE);
        EXPECT_NEAR(glm::distance(right->LocalPosition(), glm::mix(RIGHT_OPEN, RIGHT_SHUT, k)), 0.0f,
                    TOLERANCE);
        EXPECT_NEAR(glm::distance(left->LocalScale(), glm::mix(THIN, WIDE, k)), 0.0f, TOLERANCE);
        EXPECT_NEAR(glm::distance(right->LocalScale(), glm::mix(THIN, WIDE, k)), 0.0f, TOLERANCE);
    }
    bool Shown() const { return left->GetGameObject().ActiveSelf() && right->GetGameObject().ActiveSelf(); }
    // Not the negation of Shown: with one part on and the other off, both are false, so a
    // half-switched barrier fails either check.
    bool Hidden() const {
        return !left->GetGameObject().ActiveSelf() && !right->GetGameObject().ActiveSelf();
    }
};

struct LifterRig {
    TestEngine t;
    ParticleSystem* steam;
    Lifter* lifter;
    // The rise is 0.5, so each of the 8 frames of a linear run adds 0.0625.
    const glm::vec3 low{0.0f, -0.3f, 0.0f}, high{0.0f, 0.2f, 0.0f};

    LifterRig() {
        t.engine.clock.SetFixedFrameDelta(FRAME);
        GameObject& lights = t.scene.CreateObject("GreenLights");
        steam = &t.scene.CreateObject("Steam", &lights.GetTransform()).AddComponent<ParticleSystem>();
        auto& player = lights.AddComponent<ParticleSystemPlayer>();
        player.AddParticleSystem(steam);
        lifter = &lights.AddComponent<Lifter>();
        lifter->SetDuration(0.5f);
        lifter->SetFilter(Curve::Linear());
        lifter->SetLiftDelay(0.25f);
        lifter->SetPositions(low, high);
        lifter->SetSteam(&player);
        t.scene.Start();
    }
    float Height() const { return lifter->GetTransform().LocalPosition().y; }
};

}  // namespace

TEST(BarrierController, CloseShowsThePartsAndSlidesThemShutOverOneRun) {
    BarrierRig rig;
    EXPECT_TRUE(rig.Hidden());
    rig.ExpectAt(0.0f);

    rig.barrier->Close();
    EXPECT_TRUE(rig.Shown());
    // 4 of 8 frames with a linear filter give k = 0.5: the left part is centred at -1.875 and is
    // 1.25 wide.
    rig.t.Frames(4);
    rig.ExpectAt(0.5f);
    rig.t.Frames(4);
    rig.ExpectAt(1.0f);
    // The parts arrive on the eighth frame; that the run has ended is checked one frame later.
    rig.t.Frames(1);
    EXPECT_FALSE(rig.barrier->IsInterpolating());
    rig.t.Frames(5);
    rig.ExpectAt(1.0f);
    EXPECT_TRUE(rig.Shown()) << "closed until the next reset";
}

TEST(BarrierController, RestoreMidCloseHidesThePartsAndTheNextCloseStartsOver) {
    BarrierRig rig;
    rig.barrier->Close();
    rig.t.Frames(2);
    rig.barrier->Restore();
    EXPECT_TRUE(rig.Hidden());
    rig.ExpectAt(0.0f);

    // The run goes on, moving the hidden parts.
    rig.t.Frames(2);
    // Restore resets the placement but does not stop the run: 2 frames before it and 2 after make
    // 4/8, hence 0.5 below.
    EXPECT_TRUE(rig.barrier->IsInterpolating());
    rig.ExpectAt(0.5f);

    rig.barrier->Close();
    EXPECT_TRUE(rig.Shown());
    // A fresh run stands at 1/8 after one frame; had Close carried on with the old one, it would
    // be at 5/8.
    rig.t.Frames(1);
    rig.ExpectAt(1.0f / 8.0f);
}

TEST(BarrierController, AnOvershootingCurveNeverOvershootsThePlacement) {
    BarrierRig rig;
    rig.barrier->SetFilter(
        Curve({{0.0f, -0.5f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
    rig.barrier->Close();
    rig.t.Frames(1);
    rig.ExpectAt(0.0f);  // the curve dips below 0 at the start
    // Frame 4 lands on the key at 0.5. Unclamped, k = 1.5 would centre the left part at -0.625
    // with width 3.75, pushing its inner edge to 1.25, well past the middle.
    rig.t.Frames(3);
    rig.ExpectAt(1.0f);  // and peaks at 1.5 halfway
}

TEST(CheckpointAnimations, AZeroDurationIsRefusedWhenTheRunWouldStart) {
    BarrierRig barrierRig;
    // The setter takes the zero without throwing; the exception comes from Close, and from Lift
    // below.
    barrierRig.barrier->SetDuration(0.0f);
    EXPECT_THROW(barrierRig.barrier->Close(), AInterpolator::InvalidDurationException);

    LifterRig lifterRig;
    lifterRig.lifter->SetDuration(0.0f);
    EXPECT_THROW(lifterRig.lifter->Lift(), AInterpolator::InvalidDurationException);
}

TEST(Lifter, LiftSteamsAtOnceAndRisesAfterItsDelay) {
    LifterRig rig;
    // Moved far off first, so that the height after Lift can come from nothing but Lift placing
    // the object at its low position.
    rig.lifter->GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    rig.lifter->Lift();
    EXPECT_EQ(rig.Height(), -0.3f);
    EXPECT_TRUE(rig.steam->IsPlaying());

    rig.t.Frames(4);  // the delay: nothing moves
    EXPECT_EQ(rig.Height(), -0.3f);
    // 4 of the 8 rising frames: -0.3 + 0.5 x 0.5 = -0.05. The delay uses up none of the run.
    rig.t.Frames(4);
    EXPECT_NEAR(rig.Height(), -0.05f, TOLERANCE) << "halfway, rising from the frame after the delay";
    rig.t.Frames(4);
    EXPECT_NEAR(rig.Height(), 0.2f, TOLERANCE);
    rig.t.Frames(1);
    EXPECT_FALSE(rig.lifter->IsInterpolating());
    EXPECT_NEAR(rig.Height(), 0.2f, TOLERANCE) << "stays at the top";
}

TEST(Lifter, LiftingAgainJumpsBackAndSteamsAgain) {
    LifterRig rig;
    rig.lifter->Lift();
    // More than the 4 delay frames and 8 rising frames together, so the lift is over.
    rig.t.Frames(20);
    // Stopped by hand, so that steam seen after the second Lift must have been started by it.
    rig.steam->Stop();
    ASSERT_NEAR(rig.Height(), 0.2f, TOLERANCE);

    rig.lifter->Lift();
    EXPECT_EQ(rig.Height(), -0.3f);
    EXPECT_TRUE(rig.steam->IsPlaying());
    rig.t.Frames(20);
    EXPECT_NEAR(rig.Height(), 0.2f, TOLERANCE);
}
