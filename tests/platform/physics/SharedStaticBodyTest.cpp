// Every collider without a rigidbody is a shape of a shared static body: what the
// game relies on must still hold per collider — each block's own contacts
// and triggers, its own layer, its own removal when it explodes, and a pooled
// block placed again.
#include <algorithm>
#include <array>

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace {
/// Switches off the collider of the block named `victim` from inside its first report.
struct Exploder : Component {
    std::string victim;
    void Hit(GameObject& other) {
        if (other.Name() == victim) other.GetComponent<Collider2D>()->SetEnabled(false);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Hit(c.OtherObject()); }
    void OnTriggerStay2D(Collider2D& other) override { Hit(other.GetGameObject()); }
};
}  // namespace

TEST_F(PhysicsFixture, BlocksShareOneBodyYetEachReportsItsOwnContacts) {
    std::vector<std::string> ballLog, leftLog, rightLog, gateLog;
    // A ball resting across the seam of two blocks, inside a trigger gate beside them.
    Log(Block("left", {-0.5f, 0.0f}), leftLog);
    Log(Block("right", {0.5f, 0.0f}), rightLog);
    Log(Block("gate", {0.0f, 1.2f}, Layers::Level, true), gateLog);
    for (int i = 0; i < 50; ++i) Block("far" + std::to_string(i), {20.0f + static_cast<float>(i), 0.0f});
    GameObject& ball = Ball({0.0f, 0.9f}, false, 1.0f);
    Log(ball, ballLog);
    t.Frames(3);

    EXPECT_EQ(physics.ColliderCount(), 54);
    EXPECT_EQ(physics.NativeBodyCount(), 2);  // the ball's and the one every block shares
    for (const char* name : {"left", "right"}) {
        EXPECT_EQ(CountOf(ballLog, std::string("Collision:Enter:") + name), 1u) << name;
        EXPECT_EQ(CountOf(ballLog, std::string("Collision:Stay:") + name), 2u) << name;
    }
    EXPECT_EQ(CountOf(ballLog, "Trigger:Enter:gate"), 1u);
    EXPECT_EQ(CountOf(ballLog, "Trigger:Stay:gate"), 2u);
    EXPECT_EQ(ballLog.size(), 9u);  // nothing from the far blocks
    // Each block hears only of its own contact, of its own kind.
    const std::vector<std::string> solid{"Collision:Enter:ball", "Collision:Stay:ball", "Collision:Stay:ball"};
    EXPECT_EQ(leftLog, solid);
    EXPECT_EQ(rightLog, solid);
    EXPECT_EQ(gateLog, (std::vector<std::string>{"Trigger:Enter:ball", "Trigger:Stay:ball", "Trigger:Stay:ball"}));
}

TEST_F(PhysicsFixture, NeighboursOnTheSharedBodyKeepTheirOwnLayers) {
    // Side by side on one body: a ball that meets only the level falls through
    // the block on another layer and rests on the level block; the query sees
    // the same split.
    Block("level", {-2.0f, 0.0f}, Layers::Level);
    Block("other", {2.0f, 0.0f}, Layers::Default);
    GameObject& onLevel = Ball({-2.0f, 2.0f}, false, 1.0f);
    GameObject& onOther = Ball({2.0f, 2.0f}, false, 1.0f);
    for (GameObject* b : {&onLevel, &onOther})
        b->GetComponent<Collider2D>()->SetContactLayers(Layers::Mask(Layers::Level));
    t.Frames(90);
    EXPECT_NEAR(onLevel.GetTransform().Position().y, 0.9f, 0.02f);
    EXPECT_LT(onOther.GetTransform().Position().y, -2.0f);

    std::array<Collider2D*, 4> found{};
    ASSERT_EQ(physics.OverlapCircle({0.0f, 0.0f}, 2.5f, Layers::Mask(Layers::Level), found), 1);
    EXPECT_EQ(found[0]->GetGameObject().Name(), "level");
}

class ExplodedOnSharedBody : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ExplodedOnSharedBody, OnlyTheExplodedBlockLeavesItsNeighboursStay) {
    const bool trigger = GetParam();
    std::vector<std::string> log;
    // A still ball touching three blocks: one each side and one below.
    Block("block0", {-1.0f, 0.0f});
    Block("block1", {0.0f, -1.0f});
    Block("block2", {1.0f, 0.0f});
    GameObject& ball = Ball({0.0f, 0.0f}, trigger);
    ball.GetComponent<CircleCollider2D>()->SetRadius(0.5f);
    Log(ball, log);
    t.Frames(3);
    const std::string kind = trigger ? "Trigger" : "Collision";
    ASSERT_EQ(CountOf(log, kind + ":Stay:block1"), 2u);

    ball.AddComponent<Exploder>().victim = "block1";
    log.clear();
    t.Frames(3);
    EXPECT_EQ(CountOf(log, kind + ":Stay:block1"), 1u);  // the report it exploded in
    EXPECT_EQ(CountOf(log, kind + ":Exit:block1"), 1u);
    EXPECT_EQ(CountOf(log, kind + ":Enter:block1"), 0u);
    for (const char* name : {"block0", "block2"}) {
        EXPECT_EQ(CountOf(log, kind + ":Stay:" + name), 3u) << name;
        EXPECT_EQ(CountOf(log, kind + ":Exit:" + name), 0u) << name;
    }
    std::array<Collider2D*, 4> found{};
    EXPECT_EQ(physics.OverlapCircle({0.0f, -1.0f}, 0.3f, Layers::All, found), 0);  // gone from queries too
    EXPECT_EQ(physics.OverlapCircle({0.0f, 0.0f}, 0.6f, Layers::Mask(Layers::Level), found), 2);
}

INSTANTIATE_TEST_SUITE_P(Physics, ExplodedOnSharedBody, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TriggerBall" : "SolidBall"; });

TEST_F(PhysicsFixture, ABlockMovedUnderTheBallKeepsItsContactAndOneMovedAwayEndsIt) {
    std::vector<std::string> log;
    GameObject& block = Block("block", {0.0f, 0.0f});
    GameObject& ball = Ball({0.0f, 0.9f}, false, 1.0f);
    Log(ball, log);
    t.Frames(3);
    log.clear();

    block.GetTransform().SetPosition({0.1f, 0.0f, 0.0f});  // still under the ball
    t.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Collision:Stay:block", "Collision:Stay:block"}));

    log.clear();
    block.GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
    t.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"Collision:Exit:block"});
}

TEST_F(PhysicsFixture, PooledBlocksReusedLevelAfterLevelKeepTheirBodiesAndAllocateNothing) {
    // As the level's pools do: every block goes back inactive, is placed anew
    // and comes out again; a ball dropped on the new place lands on it. A
    // hundred blocks fill two shared bodies, and refill the same two.
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(&Block("block" + std::to_string(i), {static_cast<float>(i), 0.0f}));
    GameObject& ball = Ball({0.0f, 50.0f}, false, 0.0f);
    auto relevel = [&](int level) {
        for (GameObject* b : blocks) b->SetActive(false);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i]->GetTransform().SetPosition(
                {static_cast<float>(i), static_cast<float>(level * 3 + static_cast<int>(i % 2)), 0.0f});
        for (GameObject* b : blocks) b->SetActive(true);
        t.Frames(1);
    };
    for (int level = 1; level <= 3; ++level) relevel(level);  // the pools reach their size

    alloc_count::Scope scope;
    for (int level = 4; level <= 8; ++level) relevel(level);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(physics.ColliderCount(), 101);  // the blocks and the ball
    EXPECT_EQ(physics.NativeBodyCount(), 3);

    // The last placement holds: block 4 sits at (4, 24); the ball lands on it.
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->SetPosition({4.0f, 26.0f});
    rb->SetGravityScale(1.0f);
    t.Frames(90);
    EXPECT_NEAR(ball.GetTransform().Position().y, 24.9f, 0.02f);
}

TEST_F(PhysicsFixture, TheStaticStampChangesWithEveryStaticColliderAndOnlyWithThem) {
    // Whoever reads the blocks (the bot) reads them again only when this changes.
    GameObject& block = Block("block", {0.0f, 0.0f});
    GameObject& ball = Ball({0.0f, 3.0f}, false, 1.0f);
    t.Frames(2);
    auto changes = [&](const char* what, auto&& act) {
        const std::uint64_t before = physics.StaticCollidersStamp();
        act();
        return ::testing::AssertionResult(physics.StaticCollidersStamp() != before) << what;
    };
    EXPECT_FALSE(changes("a frame of the ball falling", [&] { t.Frames(3); }));
    EXPECT_FALSE(changes("the ball moved by hand", [&] { ball.GetTransform().SetPosition({1.0f, 3.0f, 0.0f}); }));
    Collider2D& collider = *block.GetComponent<Collider2D>();
    EXPECT_TRUE(changes("the block blown up", [&] { collider.SetEnabled(false); }));
    EXPECT_TRUE(changes("the block restored", [&] { collider.SetEnabled(true); }));
    EXPECT_TRUE(changes("the block pooled away", [&] { block.SetActive(false); }));
    EXPECT_TRUE(changes("the block handed out again", [&] { block.SetActive(true); }));
    EXPECT_TRUE(changes("the block placed elsewhere", [&] { block.GetTransform().SetPosition({4.0f, 0.0f, 0.0f}); }));
    EXPECT_TRUE(changes("the block resized", [&] { block.GetComponent<BoxCollider2D>()->SetSize({2.0f, 1.0f}); }));
    EXPECT_TRUE(changes("a new block", [&] { Block("another", {-4.0f, 0.0f}); }));
    EXPECT_FALSE(changes("frames after all that", [&] { t.Frames(2); }));
}
