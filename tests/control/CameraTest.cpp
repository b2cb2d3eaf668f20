// The camera: following the ball, the field of view on fire, and the stand-alone shake.
#include <gtest/gtest.h>

#include <vector>

#include "control/CameraShakerTest.h"
#include "control/Follow.h"
#include "control/FovModifier.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace {

// --- Follow

struct FollowFixture {
    TestEngine t;
    Transform* ball = nullptr;
    Follow* follow = nullptr;
    // The offset is added in world axes, so the camera's own pitch does not turn it.
    const glm::vec3 distance{0.0f, 6.0f, -8.0f};

    // Ball and distance are set before Start, because the first test expects the camera in place
    // before any frame has run.
    FollowFixture() {
        ball = &t.scene.CreateObject("Ball").GetTransform();
        ball->SetPosition({1.0f, -0.1f, 3.0f});
        GameObject& camera = t.scene.CreateObject("Camera");
        // A pitch other than zero lets the rotation check notice a follow step that resets or
        // turns the camera.
        camera.GetTransform().SetEulerAngles({25.0f, 0.0f, 0.0f});
        follow = &camera.AddComponent<Follow>();
        follow->SetBallToFollow(ball);
        follow->SetDistance(distance);
        t.scene.Start();
    }
    Transform& Camera() { return follow->GetTransform(); }
};

TEST(Follow, JumpsToTheBallAtCreationAndFollowsItRigidly) {
    FollowFixture f;
    EXPECT_TRUE(f.follow->isFollowing);
    // Start alone has placed the camera: (1, -0.1, 3) plus (0, 6, -8) gives (1, 5.9, -5).
    EXPECT_EQ(f.Camera().Position(), f.ball->Position() + f.distance);
    const glm::quat rotation = f.Camera().Rotation();
    f.ball->SetPosition({-2.0f, -0.1f, 40.0f});
    f.t.Frames(1);
    EXPECT_EQ(f.Camera().Position(), f.ball->Position() + f.distance);
    EXPECT_EQ(f.Camera().Rotation(), rotation);  // a translation only
}

TEST(Follow, StaysWhereItIsWhileNotFollowing) {
    FollowFixture f;
    const glm::vec3 before = f.Camera().Position();
    f.follow->isFollowing = false;
    f.ball->SetPosition({4.0f, -0.1f, 90.0f});
    f.t.Frames(5);
    EXPECT_EQ(f.Camera().Position(), before);
    f.follow->isFollowing = true;
    // A single frame closes the whole gap of 87 units in z, so following resumes with a jump and
    // not with easing.
    f.t.Frames(1);
    EXPECT_EQ(f.Camera().Position(), f.ball->Position() + f.distance);
}

TEST(Follow, SmoothFollowEasesInWithoutOvershootAndKeepsItsOffset) {
    FollowFixture f;
    Transform& other = f.t.scene.CreateObject("Other").GetTransform();
    other.SetPosition({0.0f, 0.0f, 20.0f});
    const glm::vec3 offset(0.0f, 2.0f, -2.0f);
    // The goal is (0, 2, 18) and the start (1, 5.9, -5), so the camera travels towards larger z
    // and an overshoot would show as a z above 18.
    const glm::vec3 goal = other.Position() + offset;
    const glm::vec3 start = f.Camera().Position();
    f.follow->SmoothFollow(&other, offset, 0.3f);
    EXPECT_EQ(f.Camera().Position(), start);  // no jump
    float lastGap = glm::length(goal - start);
    for (int i = 0; i < 120; ++i) {
        f.t.Frames(1);
        const float gap = glm::length(goal - f.Camera().Position());
        // The gap may stand still but not grow; the small tolerance absorbs float rounding near
        // the goal.
        EXPECT_LE(gap, lastGap + 1e-5f);
        EXPECT_LE(f.Camera().Position().z, goal.z + 1e-4f);  // never past the goal
        lastGap = gap;
    }
    EXPECT_LT(lastGap, 0.01f);
    f.follow->FollowBall();  // back on the ball, with the offset SmoothFollow left
    // FollowBall moves the camera within the call, with no frame between. The offset given to
    // SmoothFollow has replaced the fixture's distance: (1, -0.1, 3) plus (0, 2, -2) is (1, 1.9,
    // 1).
    EXPECT_EQ(f.Camera().Position(), f.ball->Position() + offset);
    EXPECT_FALSE(f.follow->IsSmooth());
}

// --- FovModifier: frames of 1/16 s, a delay of two frames, a linear run of four, 60 to 75 degrees

struct FovFixture {
    TestEngine t;
    Camera* camera = nullptr;
    FovModifier* fov = nullptr;

    explicit FovFixture(Curve curve = Curve::Linear()) {
        // A sixteenth of a second is exact in binary, so the delay of 0.125 s and the run of 0.25
        // s end on frame boundaries without drift. Each frame of the run covers 15 / 4 = 3.75
        // degrees.
        t.engine.clock.SetFixedFrameDelta(0.0625f);
        GameObject& object = t.scene.CreateObject("Camera");
        camera = &object.AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
        fov = &object.AddComponent<FovModifier>();
        fov->SetMinFov(60.0f);
        fov->SetMaxFov(75.0f);
        fov->SetExpandeDelay(0.125f);
        fov->SetDuration(0.25f);
        fov->SetFilter(std::move(curve));
        t.scene.Start();
    }
    // Runs the frames and notes the field of view after each one. A further call carries on from
    // the frame where the last one stopped.
    std::vector<float> Shown(int frames) {
        std::vector<float> shown;
        for (int i = 0; i < frames; ++i) {
            t.Frames(1);
            shown.push_back(camera->FieldOfView());
        }
        return shown;
    }
};

void ExpectSeries(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch has to leave this helper before the loop indexes past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "frame " << i;
}

TEST(FovModifier, WidensAfterItsDelayAndNarrowsBackAtOnce) {
    FovFixture f;
    f.fov->ExpandeFOV();
    // Two frames of delay, one on which the delay runs out, then the run.
    ExpectSeries(f.Shown(8), {60, 60, 63.75f, 67.5f, 71.25f, 75, 75, 75});
    EXPECT_FALSE(f.fov->IsInterpolating());
    // Narrowing has no delay: the next frame already shows 75 - 3.75 = 71.25, and the fourth one
    // reaches 60.
    f.fov->ShrinkFOV();
    ExpectSeries(f.Shown(5), {71.25f, 67.5f, 63.75f, 60, 60});
}

TEST(FovModifier, ShrinkBeforeTheDelayEndsShowsNoWideningAndStartsFromTheWideEnd) {
    FovFixture f;
    f.fov->ExpandeFOV();
    ExpectSeries(f.Shown(1), {60});
    // The run back starts from the maximum of 75 and not from the 60 shown at this moment, so the
    // next frame shows 71.25.
    f.fov->ShrinkFOV();
    ExpectSeries(f.Shown(5), {71.25f, 67.5f, 63.75f, 60, 60});
}

TEST(FovModifier, ACurveOutsideZeroToOneCannotPushTheViewPastItsEnds) {
    // The curve is -0.5 + 2t. Without a clamp its end value of 1.5 would give 60 + 15 * 1.5 = 82.5
    // degrees.
    FovFixture f(Curve::Linear(0.0f, -0.5f, 1.0f, 1.5f));
    f.fov->ExpandeFOV();
    // Raw 0.25, 0.5, 0.75, 1 give 0, 0.5, 1, 1.5 on the curve.
    ExpectSeries(f.Shown(6), {60, 60, 60, 67.5f, 75, 75});
}

TEST(FovModifier, ZeroDurationIsRefused) {
    FovFixture f;
    // The setter takes the zero; it is the start of a run, in either direction, that throws, and
    // no run is left active afterwards.
    f.fov->SetDuration(0.0f);
    EXPECT_THROW(f.fov->ExpandeFOV(), AInterpolator::InvalidDurationException);
    EXPECT_THROW(f.fov->ShrinkFOV(), AInterpolator::InvalidDurationException);
    EXPECT_FALSE(f.fov->IsInterpolating());
}

// --- CameraShakerTest

TEST(CameraShakerTest, ShakesWithinItsAmountForItsTimeAndReturnsExactlyToRest) {
    TestEngine t;
    t.engine.clock.SetFixedFrameDelta(1.0f / 64.0f);
    GameObject& object = t.scene.CreateObject("Shaken");
    object.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    CameraShakerTest& shaker = object.AddComponent<CameraShakerTest>();
    shaker.SetShakeDuration(0.5f);
    shaker.SetShakeAmount(0.25f);
    // Each frame uses up 2 / 64 = 1/32 s of the 0.5 s, so the shake lasts 16 frames.
    shaker.SetDecreaseFactor(2.0f);  // half a second of shake used up per quarter second
    t.scene.Start();
    const glm::vec3 rest(1.0f, 2.0f, 3.0f);

    t.Frames(3);
    EXPECT_EQ(object.GetTransform().LocalPosition(), rest);  // nothing until asked
    shaker.Shake();
    int moved = 0;
    for (int i = 0; i < 16; ++i) {  // 0.25 s
        t.Frames(1);
        const glm::vec3 offset = object.GetTransform().LocalPosition() - rest;
        EXPECT_LE(glm::length(offset), 0.25f + 1e-5f);
        if (offset != glm::vec3(0.0f)) ++moved;
        EXPECT_TRUE(shaker.IsShaking());
    }
    // Every one of the 16 frames must show a displacement, so a shake that skips frames fails
    // here.
    EXPECT_EQ(moved, 16);
    t.Frames(1);
    EXPECT_FALSE(shaker.IsShaking());
    // The comparison is exact: a rounding remainder from the shake would leave the object slightly
    // off after each use.
    EXPECT_EQ(object.GetTransform().LocalPosition(), rest);
}

}  // namespace
