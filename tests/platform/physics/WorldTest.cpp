/*
 * Checks the physics world from the outside: scene objects are built, frames are run, and then
 * positions, step counts, query results and allocation counts are read back. Time passes only
 * through t.Frames, and at time scale 1 each frame is one step of 1/60 second, so expected
 * distances follow from the frame count. Blocks are one unit wide and balls have radius 0.4, which
 * is why a ball at rest on a block at height 0 is expected at 0.9. The last test makes its own
 * engine and world, because it needs a time before the world exists and a time after it is gone.
 */
#include <array>

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

// --- stepping on scaled time

namespace {
// `steps` counts only what is taken after the clock is rescaled; the test adds the opening frame's
// step itself.
struct ScaleCase {
    float timeScale;
    int frames;
    long steps;
};
}  // namespace

class StepsOnScaledTime : public PhysicsFixture, public ::testing::WithParamInterface<ScaleCase> {};

// At scale 0.5, ten frames hold five fixed deltas of scaled time, so the count ends at 1 + 5 = 6.
// At scale 100, two frames would ask for 200 steps, but each frame stops at kMaxStepsPerFrame.
TEST_P(StepsOnScaledTime, TakesOneFixedStepPerFixedDeltaOfScaledTime) {
    const ScaleCase& c = GetParam();
    GameObject& ball = Ball({0.0f, 10.0f}, false, 1.0f);
    t.Frames(1);  // the scene starts; one step at scale 1
    const glm::vec3 before = ball.GetTransform().Position();
    t.engine.clock.SetTimeScale(c.timeScale);
    t.Frames(c.frames);
    EXPECT_EQ(physics.StepCount(), 1 + c.steps);
    if (c.steps == 0) {
        EXPECT_EQ(ball.GetTransform().Position(), before);
        // The velocity of exactly one step of gravity, 9.81 / 60: the opening step gave it, and
        // the frames at scale zero neither added to it nor cleared it.
        EXPECT_EQ(ball.GetComponent<Rigidbody2D>()->Velocity(), glm::vec2(0.0f, -9.81f / 60.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, StepsOnScaledTime,
                         ::testing::Values(ScaleCase{0.0f, 10, 0}, ScaleCase{1.0f, 10, 10},
                                           ScaleCase{2.0f, 10, 20}, ScaleCase{0.5f, 10, 5},
                                           // Far behind: the steps per frame are capped, the rest dropped.
                                           ScaleCase{100.0f, 2, 2 * Physics2D::kMaxStepsPerFrame}));

// --- bodies and their objects

TEST_F(PhysicsFixture, AFallingBodyMovesItsObjectAndAMovedObjectMovesItsBody) {
    GameObject& ball = Ball({3.0f, 10.0f}, false, 1.0f);
    ball.GetTransform().SetPosition({3.0f, 10.0f, 2.5f});
    auto* rb = ball.GetComponent<Rigidbody2D>();
    // Thirty steps are half a second, a fall of about 1.27, so y ends near 8.73 and clears the
    // bound of 9.
    t.Frames(30);
    const glm::vec3 p = ball.GetTransform().Position();
    EXPECT_LT(p.y, 9.0f);
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.z, 2.5f);  // the depth is the object's own
    EXPECT_FLOAT_EQ(rb->Position().y, p.y);

    ball.GetTransform().SetPosition({-4.0f, 20.0f, 2.5f});
    // After half a second the ball falls at about 4.9 a second, which would carry it 0.08 in the
    // next step and break the 0.01 tolerance. From rest, one step of gravity moves it less than
    // 0.003.
    rb->SetVelocity({0.0f, 0.0f});
    t.Frames(1);
    EXPECT_NEAR(rb->Position().x, -4.0f, 1e-5f);
    EXPECT_NEAR(rb->Position().y, 20.0f, 0.01f);
}

TEST_F(PhysicsFixture, SettingsGivenBeforeTheBodyExistsApply) {
    GameObject& o = t.scene.CreateObject("ball");
    auto& rb = o.AddComponent<Rigidbody2D>();
    // All three settings are given before the first frame and before there is a collider, so they
    // must be kept until the body is made. Two units a second for 60 steps then gives x = 2.
    rb.SetVelocity({2.0f, 0.0f});
    rb.SetGravityScale(0.0f);
    rb.SetLinearDamping(0.0f);
    o.AddComponent<CircleCollider2D>();
    t.Frames(60);
    EXPECT_NEAR(o.GetTransform().Position().x, 2.0f, 0.01f);
    EXPECT_NEAR(o.GetTransform().Position().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsFixture, LinearDampingSlowsTheBody) {
    auto speedAfterOneSecond = [this](float damping) {
        // The height depends on the damping so that the second ball, at y = 200, never meets the
        // first, which is still in the world near y = 0.
        GameObject& ball = Ball({0.0f, 100.0f * damping}, false);
        auto* rb = ball.GetComponent<Rigidbody2D>();
        rb->SetLinearDamping(damping);
        rb->SetVelocity({10.0f, 0.0f});
        t.Frames(60);
        return rb->Velocity().x;
    };
    EXPECT_NEAR(speedAfterOneSecond(0.0f), 10.0f, 1e-4f);
    EXPECT_LT(speedAfterOneSecond(2.0f), 2.0f);  // Box2D's damping: about 10 / (1 + 2/60)^60
}

TEST_F(PhysicsFixture, GravityTurnsAndWakesARestingBall) {
    Block("floor", {0.0f, 0.0f});
    GameObject& ball = Ball({0.0f, 0.91f}, false, 1.0f);
    t.Frames(120);  // resting long enough to fall asleep
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.9f, 0.02f);
    // Gravity now points sideways. A ball left asleep would stay at x = 0, while a woken one
    // covers about 1.27 in the 30 frames, well past 0.5.
    physics.SetGravity({9.81f, 0.0f});
    EXPECT_EQ(physics.Gravity(), glm::vec2(9.81f, 0.0f));
    t.Frames(30);
    EXPECT_GT(ball.GetTransform().Position().x, 0.5f);
}

// --- static colliders that move

namespace {
enum class Replace { WhileActive, WhileInactive, ByItsParent };
}

class ReplacedBlock : public PhysicsFixture, public ::testing::WithParamInterface<Replace> {};

TEST_P(ReplacedBlock, IsHitAtItsNewPlaceAndNoLongerAtTheOld) {
    GameObject& block = Block("block", {0.0f, 0.0f});
    GameObject& holder = t.scene.CreateObject("holder");
    // The holder has not been moved yet, so the block still starts at the origin. Moving the
    // holder later changes the block's world place without any call on the block's own transform.
    if (GetParam() == Replace::ByItsParent) block.GetTransform().SetParent(&holder.GetTransform());
    t.Frames(1);
    if (GetParam() == Replace::WhileInactive) block.SetActive(false);  // as a pool returns it
    if (GetParam() == Replace::ByItsParent)
        holder.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    else
        block.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    if (GetParam() == Replace::WhileInactive) block.SetActive(true);

    // Both balls are made after the move, so no earlier contact can affect them. In 90 frames a
    // ball that meets nothing falls about 11 units, far below the -2 asked for.
    GameObject& atNew = Ball({5.0f, 2.0f}, false, 1.0f);
    GameObject& atOld = Ball({0.0f, 2.0f}, false, 1.0f);
    t.Frames(90);
    EXPECT_NEAR(atNew.GetTransform().Position().y, 0.9f, 0.02f);  // resting on the block
    EXPECT_LT(atOld.GetTransform().Position().y, -2.0f);          // fell through where it was
}

INSTANTIATE_TEST_SUITE_P(Physics, ReplacedBlock,
                         ::testing::Values(Replace::WhileActive, Replace::WhileInactive, Replace::ByItsParent),
                         [](const auto& info) {
                             return info.param == Replace::WhileActive     ? "WhileActive"
                                    : info.param == Replace::WhileInactive ? "WhileInactive"
                                                                           : "ByItsParent";
                         });

TEST_F(PhysicsFixture, ScaleTurnAndOffsetShapeAStaticCollider) {
    // A box scaled 4 wide, turned 90 degrees, is 4 tall and 1 wide; the offset is in its own axes.
    GameObject& wall = Block("wall", {0.0f, 0.0f});
    wall.GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f});
    wall.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    std::array<Collider2D*, 4> found{};
    t.Frames(1);
    // The wall now covers x from -0.5 to 0.5 and y from -2 to 2. Had the turn been ignored, this
    // query would miss and the next one would hit.
    EXPECT_EQ(physics.OverlapCircle({0.0f, 1.8f}, 0.1f, Layers::All, found), 1);
    EXPECT_EQ(physics.OverlapCircle({1.0f, 0.0f}, 0.1f, Layers::All, found), 0);
    // The offset is scaled too: 1 times 4 moves the box to y from 2 to 6. No frame runs before the
    // next queries, so the change must show without a step.
    wall.GetComponent<BoxCollider2D>()->SetOffset({1.0f, 0.0f});  // along the turned x: up by 4
    EXPECT_EQ(physics.OverlapCircle({0.0f, 5.5f}, 0.1f, Layers::All, found), 1);
    EXPECT_EQ(physics.OverlapCircle({0.0f, -1.8f}, 0.1f, Layers::All, found), 0);
}

// --- overlap queries

TEST_F(PhysicsFixture, OverlapCircleKeepsToTheMaskTheCircleAndTheBuffer) {
    std::vector<Collider2D*> inside;
    for (int i = 0; i < 5; ++i)
        inside.push_back(Block("level" + std::to_string(i), {static_cast<float>(i) - 2.0f, 0.0f})
                             .GetComponent<Collider2D>());
    inside.push_back(Block("trigger", {0.0f, 1.0f}, Layers::Level, true)
                         .GetComponent<Collider2D>());  // triggers count too
    Block("otherLayer", {0.0f, -1.0f}, Layers::Default);
    Block("outside", {10.0f, 0.0f});
    Block("switchedOff", {0.0f, 0.0f}).GetComponent<Collider2D>()->SetEnabled(false);
    t.Frames(1);

    std::array<Collider2D*, 10> big{};
    const int all = physics.OverlapCircle({0.0f, 0.0f}, 3.0f, Layers::Mask(Layers::Level), big);
    ASSERT_EQ(all, 6);
    // Only the first `all` entries were filled, so the search stops there. The order of the
    // results is not part of the check.
    for (Collider2D* c : inside) EXPECT_NE(std::find(big.begin(), big.begin() + all, c), big.begin() + all);

    std::array<Collider2D*, 3> small{};
    // Six colliders match but the buffer holds three: the call returns what it wrote, not what it
    // found, and which three is left open.
    ASSERT_EQ(physics.OverlapCircle({0.0f, 0.0f}, 3.0f, Layers::Mask(Layers::Level), small), 3);
    for (Collider2D* c : small) EXPECT_NE(std::find(inside.begin(), inside.end(), c), inside.end());

    EXPECT_EQ(physics.OverlapCircle({0.0f, 0.0f}, 3.0f, Layers::Mask(Layers::Ball), big), 0);
    // The seventh is the block on the other layer. The one at x = 10 starts at 9.5, beyond the
    // circle, and the disabled one is left out under any mask.
    EXPECT_EQ(physics.OverlapCircle({0.0f, 0.0f}, 3.0f, Layers::All, big), 7);
}

// --- steady play

TEST_F(PhysicsFixture, SteadyStepsWithContactsAllocateNothing) {
    // Counts instead of using ContactLog, whose strings and growing vector could allocate inside
    // the measured stretch.
    struct Count : Component {
        int hooks = 0;
        void OnCollisionEnter2D(const Collision2D&) override { ++hooks; }
        void OnCollisionStay2D(const Collision2D&) override { ++hooks; }
        void OnTriggerEnter2D(Collider2D&) override { ++hooks; }
        void OnTriggerStay2D(Collider2D&) override { ++hooks; }
    };
    for (int x = -10; x <= 10; ++x) Block("floor", {static_cast<float>(x), 0.0f});
    for (int y = 1; y <= 10; ++y) Block("wall", {-10.0f, static_cast<float>(y)});
    GameObject& solid = Ball({0.0f, 3.0f}, false, 1.0f);
    // Full bounce keeps the ball leaving the floor and coming back. It has 2.1 to fall, which
    // takes about 39 steps, so its first landing comes after the 30 warm-up frames and inside the
    // measured ones.
    solid.GetComponent<Collider2D>()->SetBounciness(1.0f);
    auto& hooks = solid.AddComponent<Count>();
    GameObject& trigger = Ball({0.0f, 0.0f}, true);
    trigger.GetComponent<Rigidbody2D>()->SetVelocity({-30.0f, 0.0f});
    t.Frames(30);  // warm up: the world's pools and the contact list reach their size

    alloc_count::Scope scope;
    t.Frames(120);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(hooks.hooks, 0);
}

TEST_F(PhysicsFixture, TheFirstCrowdOfContactsAllocatesNothing) {
    // No contact has ever been made in this world when the ball lands in a
    // heap of blocks: the world's contact memory was grown when it was made.
    struct Enters : Component {
        int count = 0;
        void OnCollisionEnter2D(const Collision2D&) override { ++count; }
    };
    // Centres run from 0 to 0.78, so every block covers the point x = 0.4 and the ball put there
    // touches all 40 at once.
    for (int i = 0; i < 40; ++i) Block("heap", {0.02f * static_cast<float>(i), 0.0f});
    GameObject& ball = Ball({50.0f, 50.0f}, false);
    auto& enters = ball.AddComponent<Enters>();
    // Starts the scene with the ball far away and without gravity, so that the measured stretch
    // holds the contacts and not the making of bodies.
    t.Frames(10);

    alloc_count::Scope scope;
    ball.GetComponent<Rigidbody2D>()->SetPosition({0.4f, 0.0f});
    t.Frames(5);
    EXPECT_EQ(scope.Count(), 0u);
    // Exactly 40 over five frames: each block reports its Enter once, and none is lost or
    // repeated.
    EXPECT_EQ(enters.count, 40);
}

// --- lifetime

TEST(PhysicsLifetime, ComponentsOutliveTheWorldAndAWorldMadeLaterIsJoinedOnEnable) {
    TestEngine t;
    GameObject& block = t.scene.CreateObject("block");
    auto& box = block.AddComponent<BoxCollider2D>();
    t.Frames(1);  // no world: the collider just takes no part
    EXPECT_FALSE(box.IsInWorld());
    {
        Physics2D physics(t.engine);
        EXPECT_EQ(t.engine.Get<Physics2D>(), &physics);
        // The collider was enabled before this world existed, and joining happens on enabling, so
        // it has to go off and on again to enter.
        box.SetEnabled(false);
        box.SetEnabled(true);
        EXPECT_TRUE(box.IsInWorld());
        EXPECT_EQ(physics.ColliderCount(), 1);
    }
    // The world's end must both clear the engine's pointer to it and release the collider, which
    // lives on in the scene.
    EXPECT_EQ(t.engine.Get<Physics2D>(), nullptr);
    EXPECT_FALSE(box.IsInWorld());
    box.SetEnabled(false);  // nothing left to touch
}
