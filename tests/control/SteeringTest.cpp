// Steering: drags turned into the steering vector, world gravity, the ball's damping and the drawn tilt.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "control/IFireStateQuery.h"
#include "control/ControlTestSupport.h"
#include "control/Follow.h"
#include "control/GameController.h"
#include "control/GravityController.h"
#include "control/InputManager.h"
#include "control/LevelController.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

// Stands in for the ball's fire state, so a test can switch it without playing a level.
struct FakeFever : IFireStateQuery {
    bool fire = false;
    bool IsInFireState() const override { return fire; }
};

constexpr float kMagnitude = 20.0f;
// In spite of their names, these three are values of the ball's linear damping, not lengths of a
// finger's drag. They all differ, so a mix-up of two of them shows in the results.
constexpr float kMinDrag = 0.5f;
constexpr float kMaxDrag = 3.0f;
constexpr float kFireDrag = 6.0f;
constexpr float kRotationSpeed = 30.0f;

// A 500-pixel-wide screen, so 50 pixels are 0.1 screen widths.
struct SteeringFixture {
    TestEngine t;
    // Built from the engine in `t`, which therefore has to be declared first.
    Physics2D physics{t.engine};
    FakeFever fever;
    Rigidbody2D* ball = nullptr;
    Transform* renderedBall = nullptr;
    Transform* level = nullptr;
    GameController* game = nullptr;
    GravityController* gravity = nullptr;
    LevelController* tilt = nullptr;

    // The steering vector is limited to half of `maxDragWidth` to each side, so the default of 1
    // allows 0.5 screen widths.
    explicit SteeringFixture(float maxDragWidth = 1.0f, int screenHeight = 1000) {
        t.engine.screen.SetSize(500, screenHeight);
        GameObject& logic = t.scene.CreateObject("LogicBall");
        ball = &logic.AddComponent<Rigidbody2D>();
        logic.AddComponent<CircleCollider2D>();
        renderedBall = &t.scene.CreateObject("RenderedBall").GetTransform();
        level = &t.scene.CreateObject("RenderedLevel").GetTransform();

        GameObject& controllers = t.scene.CreateObject("Controllers");
        game = &controllers.AddComponent<GameController>();
        gravity = &controllers.AddComponent<GravityController>();
        tilt = &controllers.AddComponent<LevelController>();
        game->SetMaxDragWidth(maxDragWidth);
        // The game controller passes each drag on to gravity and tilt, so both are wired before
        // Start.
        game->SetGravityController(gravity);
        game->SetLevelController(tilt);
        gravity->SetMagnitude(kMagnitude);
        gravity->minDrag = kMinDrag;
        gravity->maxDrag = kMaxDrag;
        gravity->fireDrag = kFireDrag;
        gravity->SetBall(ball);
        gravity->SetBallAutomaton(&fever);
        tilt->SetRotationSpeed(kRotationSpeed);
        tilt->SetLevelRenderer(level);
        tilt->logicBall = &logic.GetTransform();
        tilt->renderedBall = renderedBall;
        t.scene.Start();
    }

    // Raises the static event directly, so the controllers can be tested without an InputManager
    // in the scene.
    static void TouchDown() { InputManager::OnTouchDown.Raise(glm::vec2(0.0f)); }
    // Pixels from the start of the current touch, as InputManager reports them, and not the step
    // since the last drag.
    static void Drag(float x, float y) { InputManager::OnDrag.Raise(glm::vec2(x, y)); }
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// One step of a drag script: a new touch, or a drag in pixels from that touch's start.
struct Step {
    bool touchDown;
    glm::vec2 drag;
};
Step Down() {
    return {true, {}};
}
Step DragTo(float x, float y) {
    return {false, {x, y}};
}

// `maxDragWidth` is in screen widths, and `damping` is what the ball has after the last step.
struct SteeringCase {
    const char* name;
    float maxDragWidth;
    std::vector<Step> steps;
    glm::vec2 vector;  // screen widths
    float damping;
};

class SteeringCases : public ::testing::TestWithParam<SteeringCase> {};

TEST_P(SteeringCases, VectorGravityDampingAndTiltFollowTheDrag) {
    const SteeringCase& c = GetParam();
    SteeringFixture f(c.maxDragWidth);
    f.game->Restart();
    // Steering needs this switch; the Restart before it does not turn it on.
    f.game->Enable();
    for (const Step& s : c.steps) {
        if (s.touchDown)
            SteeringFixture::TouchDown();
        else
            SteeringFixture::Drag(s.drag.x, s.drag.y);
    }
    ExpectVec(f.game->Drag(), c.vector);
    ExpectVec(f.physics.Gravity(), c.vector * kMagnitude);
    EXPECT_NEAR(f.ball->LinearDamping(), c.damping, 1e-5f);
    // The signs differ: a drag to the right turns the level negatively about z, a drag upwards
    // positively about x.
    EXPECT_NEAR(f.tilt->ZDegrees(), -c.vector.x * kRotationSpeed, 1e-4f);
    EXPECT_NEAR(f.tilt->XDegrees(), c.vector.y * kRotationSpeed, 1e-4f);
}

// The vector adds up the steps between drags, divided by the width of 500 for both axes. Going 400
// right stops at 0.5, and back to 375 takes off 25 / 500 = 0.05 at once, leaving 0.45; the part
// past the limit is not stored. A new touch sets the last drag back to zero, so two drags of 50
// add up to 0.2. Damping rises with the upward share of the direction, not with its length: for a
// diagonal the share is 0.707, giving 0.5 + 2.5 * 0.707, about 2.27.
INSTANTIATE_TEST_SUITE_P(
    Drags, SteeringCases,
    ::testing::Values(
        SteeringCase{"FullWidthRightIsClampedToHalf", 1.0f, {Down(), DragTo(500, 0)}, {0.5f, 0}, kMinDrag},
        SteeringCase{"StraightUpGivesTheUpperDamping", 1.0f, {Down(), DragTo(0, 100)}, {0, 0.2f}, kMaxDrag},
        SteeringCase{
            "DownAndLeftHasNoUpwardShare", 1.0f, {Down(), DragTo(-100, -100)}, {-0.2f, -0.2f}, kMinDrag},
        SteeringCase{"DiagonalUpGivesItsUpwardShare",
                     1.0f,
                     {Down(), DragTo(100, 100)},
                     {0.2f, 0.2f},
                     kMinDrag + (kMaxDrag - kMinDrag) * std::sqrt(0.5f)},
        SteeringCase{"ASecondTouchContinuesFromTheFirst",
                     1.0f,
                     {Down(), DragTo(50, 0), Down(), DragTo(50, 0)},
                     {0.2f, 0},
                     kMinDrag},
        SteeringCase{"BackFromPastTheLimitReducesAtOnce",
                     1.0f,
                     {Down(), DragTo(400, 0), DragTo(375, 0)},
                     {0.45f, 0},
                     kMinDrag},
        SteeringCase{
            "VerticalDragsAreMeasuredInScreenWidths", 10.0f, {Down(), DragTo(0, 1000)}, {0, 2.0f}, kMaxDrag}),
    [](const ::testing::TestParamInfo<SteeringCase>& info) { return std::string(info.param.name); });

TEST(GravityController, FireRaisesTheUpperDampingFromTheNextDragOn) {
    SteeringFixture f;
    f.game->Enable();
    SteeringFixture::Drag(0, 100);
    EXPECT_FLOAT_EQ(f.ball->LinearDamping(), kMaxDrag);
    f.fever.fire = true;
    EXPECT_FLOAT_EQ(f.ball->LinearDamping(), kMaxDrag);  // nothing until a drag arrives
    // Damping is worked out when a drag arrives, so this small further step upwards is what brings
    // in the fire value.
    SteeringFixture::Drag(0, 110);
    EXPECT_FLOAT_EQ(f.ball->LinearDamping(), kFireDrag);
}

TEST(GravityController, ZeroDirectionGivesNoGravityAndTheLowestDamping) {
    SteeringFixture f;
    // A zero vector has no direction, so an upward share cannot come from dividing by its length;
    // it has to count as no share at all.
    f.gravity->Apply(glm::vec2(0.0f));
    ExpectVec(f.physics.Gravity(), {0, 0});
    EXPECT_FLOAT_EQ(f.ball->LinearDamping(), kMinDrag);
}

TEST(GameController, DragsWhileSteeringIsOffChangeNothingNotEvenTheLastDrag) {
    SteeringFixture f;
    f.game->Enable();
    SteeringFixture::TouchDown();
    SteeringFixture::Drag(100, 0);  // 0.2
    f.game->Disable();
    // Disable takes the gravity away but keeps the vector and the tilt, as the checks below show.
    ExpectVec(f.physics.Gravity(), {0, 0});
    SteeringFixture::Drag(200, 0);  // ignored, and not remembered
    ExpectVec(f.game->Drag(), {0.2f, 0});
    ExpectVec(f.game->LastDrag(), {0.2f, 0});
    EXPECT_FLOAT_EQ(f.tilt->ZDegrees(), -0.2f * kRotationSpeed);
    f.game->Enable();
    // The step is taken from 100, the last drag seen: 150 / 500 = 0.3 on top of 0.2 gives 0.5. Had
    // the ignored 200 been remembered, the result would be 0.3.
    SteeringFixture::Drag(250, 0);  // measured from the last drag seen while steering
    ExpectVec(f.game->Drag(), {0.5f, 0});
}

TEST(GameController, RestartZeroesVectorGravityAndTiltButKeepsDamping) {
    SteeringFixture f;
    f.game->Enable();
    SteeringFixture::Drag(100, 100);
    // One frame lets the tilt reach the drawn level, so that Restart has a placement to undo.
    f.t.Frames(1);
    const float damping = f.ball->LinearDamping();
    f.game->Restart();
    ExpectVec(f.game->Drag(), {0, 0});
    ExpectVec(f.game->LastDrag(), {0, 0});
    ExpectVec(f.physics.Gravity(), {0, 0});
    EXPECT_EQ(f.tilt->ZDegrees(), 0.0f);
    EXPECT_EQ(f.tilt->XDegrees(), 0.0f);
    // The level is back at the origin within the call, without waiting for a frame.
    EXPECT_EQ(f.level->Position(), glm::vec3(0.0f));
    EXPECT_EQ(f.ball->LinearDamping(), damping);
    EXPECT_TRUE(f.game->IsSteering());  // Restart does not touch the switch
}

TEST(GameController, ListensOnlyWhileTheComponentIsEnabled) {
    SteeringFixture f;
    f.game->Enable();
    // Separate from Enable and Disable: this stops the component from listening, while the
    // steering switch stays on and takes effect again below.
    f.game->SetEnabled(false);
    SteeringFixture::Drag(100, 0);
    ExpectVec(f.game->Drag(), {0, 0});
    f.game->SetEnabled(true);
    SteeringFixture::Drag(100, 0);
    // The drag missed while disabled was not remembered; otherwise the same drag again would be a
    // step of zero.
    ExpectVec(f.game->Drag(), {0.2f, 0});
}

// --- the drawn tilt

glm::vec3 Rotated(glm::quat q, glm::vec3 v) {
    return q * v;
}

void ExpectVec3(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(LevelController, TiltsTheLevelAroundThePointUnderTheBall) {
    SteeringFixture f;
    f.tilt->Tilt({0.2f, 0.1f});  // 3 degrees about x, -6 about z
    f.ball->SetPosition({2.0f, 7.0f});
    // The ball's 2D position (2, 7) becomes x and z in the drawn world, at a fixed height of -0.1.
    const glm::vec3 pivot(2.0f, -0.1f, 7.0f);
    // The product turns about z first and then about x; swapping the two factors gives a different
    // placement.
    const glm::quat q = glm::angleAxis(glm::radians(3.0f), glm::vec3(1, 0, 0)) *
                        glm::angleAxis(glm::radians(-6.0f), glm::vec3(0, 0, 1));
    for (int frame = 0; frame < 3; ++frame) {  // rebuilt each frame: the same placement every time
        f.t.Frames(1);
        ExpectVec3(f.renderedBall->Position(), pivot);
        // The level's own point under the ball stays where it is; the rest turns about it.
        ExpectVec3(f.level->TransformPoint(pivot), pivot);
        ExpectVec3(f.level->TransformPoint(pivot + glm::vec3(3, 0, 0)), pivot + Rotated(q, {3, 0, 0}));
        ExpectVec3(f.level->TransformPoint(pivot + glm::vec3(0, 0, 4)), pivot + Rotated(q, {0, 0, 4}));
        // An angle about y of nearly 360 counts as nearly 0 here; the level must not turn
        // sideways.
        EXPECT_NEAR(std::remainder(f.level->EulerAngles().y, 360.0f), 0.0f, 1e-3f);
    }
    f.tilt->Restart();
    EXPECT_EQ(f.level->Position(), glm::vec3(0.0f));
    ExpectVec3(f.level->TransformPoint({1, 2, 3}), {1, 2, 3});
}

TEST(LevelController, RenderedBallStandsOnTheControllersUp) {
    SteeringFixture f;
    f.tilt->Tilt({0.3f, -0.2f});
    // These angles differ from the level's tilt of -6 about x and -9 about z, so a ball that took
    // its up from the level would fail.
    f.tilt->GetTransform().SetEulerAngles({30.0f, 0.0f, 10.0f});
    f.t.Frames(1);
    ExpectVec3(f.renderedBall->Up(), f.tilt->GetTransform().Up());
}

TEST(LevelController, TheCameraFollowsTheRenderedBallInTheFrameItIsPlaced) {
    SteeringFixture f;
    Follow& follow = f.t.scene.CreateObject("Camera").AddComponent<Follow>();
    follow.SetBallToFollow(f.renderedBall);
    follow.SetDistance({0.0f, 5.0f, -6.0f});
    // Places the camera at the ball's old position first, so a camera one frame late would be
    // seen.
    follow.FollowBall();
    f.ball->SetPosition({1.5f, 20.0f});
    f.t.Frames(1);
    // The controller has to place the rendered ball before Follow reads it in the same frame; the
    // other order would leave the camera a frame behind.
    EXPECT_EQ(follow.GetTransform().Position(), glm::vec3(1.5f, -0.1f, 20.0f) + glm::vec3(0.0f, 5.0f, -6.0f));
}

// --- the whole chain from the finger, frame by frame

TEST(Steering, ReplayedDragSteersThroughTheWholeChainWithoutAllocating) {
    SteeringFixture f;
    TouchInput touches;
    ScriptedTouches script;
    touches.SetSource(&script);
    // The service is registered before the InputManager is created, because the scene is already
    // running.
    f.t.engine.Register<TouchInput>(&touches);
    f.t.scene.AddSystem(touches);
    InputManager& input = f.t.scene.CreateObject("Input").AddComponent<InputManager>();
    // No side margins: the finger travels from x 250 to 450 and must not leave the area on the
    // way.
    input.SetMargins(0.1f, 0.1f, 0.0f, 0.0f);
    f.game->Enable();

    using TP = TouchPhase;
    script.frames.push_back({Finger(TP::Began, 250, 500)});
    // Five pixels per frame are 0.01 screen widths. The whole script is filled in beforehand, so
    // its own vectors do not allocate while the count runs.
    for (int i = 1; i <= 40; ++i) script.frames.push_back({Finger(TP::Moved, 250.0f + 5.0f * i, 500.0f)});
    script.frames.push_back({Finger(TP::Ended, 450, 500)});

    f.t.Frames(11);  // down, then 10 moves: 50 pixels to the right
    ExpectVec(f.game->Drag(), {0.1f, 0});
    ExpectVec(f.physics.Gravity(), {0.1f * kMagnitude, 0});
    {
        // The first 11 frames have already run, so what is set up once on the first touch or drag
        // is not counted.
        alloc_count::Scope scope;
        f.t.Frames(30);  // steady dragging
        EXPECT_EQ(scope.Count(), 0u);
    }
    f.t.Frames(1);  // the finger lifts: steering stays where it was
    // All 40 moves add up to 200 / 500 = 0.4, below the limit of 0.5, so the clamp cannot hide a
    // lost or doubled step.
    ExpectVec(f.game->Drag(), {0.4f, 0});
    EXPECT_NEAR(f.tilt->ZDegrees(), -0.4f * kRotationSpeed, 1e-4f);
}

}  // namespace
