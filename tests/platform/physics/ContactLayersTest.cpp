// Contact layers: two colliders meet only when each one's layers hold the
// other's, in the step, in the sweep of fast triggers and after a change.
#include "PhysicsFixture.h"

namespace {
// One combination of ball kind and layer masks, with whether the two should meet.
struct LayerCase {
    const char* name;
    bool ballTrigger;
    int ballLayers;  // the ball's contact layers
    int wallLayers;  // the wall's contact layers
    bool meet;
    // GoogleTest calls this to print the parameter; a failure then shows the case's name instead
    // of the struct's raw bytes.
    friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

constexpr int kAll = Layers::All;
// Everything but Bounds, the layer the walls are on. On a ball this drops the ball's side of the
// agreement while the wall still allows contact.
constexpr int kNoBounds = Layers::All & ~Layers::Mask(Layers::Bounds);
constexpr int kNoBall = Layers::All & ~Layers::Mask(Layers::Ball);
}  // namespace

class ContactLayers : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

// The non-meeting cases each take one layer out of one side's mask, so either side alone can
// prevent the contact. Solid and trigger balls are both tried, since a fast trigger is found by
// the sweep.
TEST_P(ContactLayers, AFastBallMeetsAWallOnlyWhenBothSidesAllowIt) {
    const LayerCase& c = GetParam();
    std::vector<std::string> ballLog;
    GameObject& wall = Block("wall", {0.0f, 0.0f}, Layers::Bounds);
    wall.GetComponent<Collider2D>()->SetContactLayers(c.wallLayers);
    GameObject& ball = Ball({-4.5f, 0.0f}, c.ballTrigger);
    ball.GetComponent<Collider2D>()->SetContactLayers(c.ballLayers);
    Log(ball, ballLog);
    // Three units a step: a trigger ball jumps clean over the wall, which only the sweep sees.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({180.0f, 0.0f});

    t.Frames(3);
    const float x = ball.GetTransform().Position().x;
    if (!c.meet) {
        // front() is evaluated only if the check fails, and then the log has an entry.
        EXPECT_TRUE(ballLog.empty()) << ballLog.front();
        EXPECT_GT(x, 1.0f);
    } else if (c.ballTrigger) {
        // A trigger reports the wall but is not stopped by it, so it must also have come out on
        // the far side.
        EXPECT_EQ(CountOf(ballLog, "Trigger:Enter:wall"), 1u);
        EXPECT_GT(x, 1.0f);
    } else {
        EXPECT_EQ(CountOf(ballLog, "Collision:Enter:wall"), 1u);
        // The wall's face is at -0.5 and the ball's radius is 0.4, so the centre stops near -0.9;
        // -0.85 leaves 0.05 of slack.
        EXPECT_LT(x, -0.85f);  // stopped at the wall's face
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactLayers,
    ::testing::Values(LayerCase{"solidMeets", false, kAll, kAll, true},
                      LayerCase{"solidLeavesTheWallsLayer", false, kNoBounds, kAll, false},
                      LayerCase{"wallLeavesTheBallsLayer", false, kAll, kNoBall, false},
                      LayerCase{"triggerMeets", true, kAll, kAll, true},
                      LayerCase{"triggerLeavesTheWallsLayer", true, kNoBounds, kAll, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two colliders on one body share the work. The ball's trigger reports blocks but leaves out
// Bounds, and the solid shell on its child object meets Bounds alone. The ball therefore passes
// the block with a trigger report and is stopped by the wall with a collision report.
TEST_F(PhysicsFixture, ATriggerBallWithASolidShellPassesBlocksAndStopsAtTheBounds) {
    std::vector<std::string> ballLog;
    Block("block", {-2.0f, 0.0f}, Layers::Level);
    Block("wall", {2.0f, 0.0f}, Layers::Bounds);
    GameObject& ball = Ball({-4.0f, 0.0f}, true);
    ball.GetComponent<Collider2D>()->SetContactLayers(kNoBounds);
    // As a child of the ball, the shell belongs to the ball's Rigidbody2D. That is why its hit
    // stops the ball and shows up in the ball's log.
    GameObject& shell = t.scene.CreateObject("shell", &ball.GetTransform());
    shell.SetLayer(Layers::BallShell);
    auto& shellCollider = shell.AddComponent<CircleCollider2D>();
    shellCollider.SetRadius(0.4f);
    // Without this mask the solid shell would also run into the block at -2, and the ball would
    // stop there.
    shellCollider.SetContactLayers(Layers::Mask(Layers::Bounds));
    Log(ball, ballLog);
    ball.GetComponent<Rigidbody2D>()->SetVelocity({12.0f, 0.0f});

    t.Frames(60);
    EXPECT_EQ(CountOf(ballLog, "Trigger:Enter:block"), 1u);
    EXPECT_EQ(CountOf(ballLog, "Collision:Enter:wall"), 1u);
    EXPECT_EQ(CountOf(ballLog, "Trigger:Enter:wall"), 0u);
    // The wall's centre less half its width and the shell's radius: 2.0 - 0.5 - 0.4 = 1.1.
    EXPECT_NEAR(ball.GetTransform().Position().x, 2.0f - 0.5f - 0.4f, 0.05f);
}

// A ball of radius 0.4 at 0.9 rests on the floor's top at 0.5. Changing the mask on the ball's
// side alone must end that existing contact, not just prevent new ones.
TEST_F(PhysicsFixture, ChangedContactLayersEndAContactThatLasts) {
    std::vector<std::string> ballLog;
    Block("floor", {0.0f, 0.0f}, Layers::Bounds);
    GameObject& ball = Ball({0.0f, 0.9f}, false, 1.0f);
    Log(ball, ballLog);
    t.Frames(3);
    ASSERT_EQ(CountOf(ballLog, "Collision:Enter:floor"), 1u);

    ballLog.clear();
    ball.GetComponent<Collider2D>()->SetContactLayers(kNoBounds);
    t.Frames(30);
    // Comparing the whole log rules out further Stay reports as well as a second Exit.
    EXPECT_EQ(ballLog, std::vector<std::string>{"Collision:Exit:floor"});
    EXPECT_LT(ball.GetTransform().Position().y, 0.0f);  // it fell through
}
