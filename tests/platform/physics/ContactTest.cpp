/*
 * Drives small physics scenes frame by frame and checks which contact reports arrive, in what
 * order and on which object. Most tests attach a log to an object, step the scene and compare the
 * log's strings, which read as kind, phase and the other object's name. A contact that lasts
 * reports Enter once, Stay at each later step, and Exit when it ends. Further tests switch
 * colliders off from inside a report, and send fast trigger balls past blocks to compare the
 * reports with a path sampled independently. Scenes are built before stepping, and logs are
 * cleared between phases so that each comparison covers one phase.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "PhysicsFixture.h"

namespace {
// Which sides are triggers, and the kind of report expected: a single trigger on either side is
// enough to make it "Trigger".
struct KindCase {
    const char* name;
    bool ballTrigger;
    bool blockTrigger;
    const char* kind;
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};
}  // namespace

class ContactKind : public PhysicsFixture, public ::testing::WithParamInterface<KindCase> {};

// Checks the whole life of a contact in both objects' logs while it lasts, and in the ball's log
// when it ends.
TEST_P(ContactKind, EntersOnceThenStaysAtEveryStepOnBothSides) {
    const KindCase& c = GetParam();
    std::vector<std::string> ballLog, blockLog;
    GameObject& block = Block("block", {0.0f, 0.0f}, Layers::Level, c.blockTrigger);
    Log(block, blockLog);
    // Solid: resting on the block under gravity. Trigger: overlapping it.
    GameObject& ball = Ball({0.0f, c.ballTrigger || c.blockTrigger ? 0.2f : 0.9f}, c.ballTrigger, 1.0f);
    Log(ball, ballLog);
    // Nothing holds up a trigger contact, so gravity would pull the ball out of the block and end
    // the overlap being tested.
    if (c.ballTrigger || c.blockTrigger) ball.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);

    t.Frames(4);
    const std::string kind = c.kind;
    // Four frames give one Enter and three Stays; Enter and Stay do not come in the same step.
    const std::vector<std::string> expectBall{kind + ":Enter:block", kind + ":Stay:block",
                                              kind + ":Stay:block", kind + ":Stay:block"};
    const std::vector<std::string> expectBlock{kind + ":Enter:ball", kind + ":Stay:ball", kind + ":Stay:ball",
                                               kind + ":Stay:ball"};
    EXPECT_EQ(ballLog, expectBall);
    EXPECT_EQ(blockLog, expectBlock);

    // Taken away: one Exit at the next step, then silence.
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    // Far from the block, so the contact cannot survive the next step.
    ball.GetComponent<Rigidbody2D>()->SetPosition({10.0f, 10.0f});
    ballLog.clear();
    t.Frames(3);
    // Three frames were run, so a repeated Exit or a late Stay would show here.
    EXPECT_EQ(ballLog, std::vector<std::string>{kind + ":Exit:block"});
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactKind,
                         ::testing::Values(KindCase{"solid", false, false, "Collision"},
                                           KindCase{"triggerBall", true, false, "Trigger"},
                                           KindCase{"triggerBlock", false, true, "Trigger"},
                                           KindCase{"bothTriggers", true, true, "Trigger"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, CollisionCarriesTheOtherSideAndANormalTowardsThisSide) {
    // Keeps a copy of the collision, because the checks run after the hook has returned.
    struct Grab : Component {
        Collision2D seen;
        int calls = 0;
        void OnCollisionEnter2D(const Collision2D& c) override {
            seen = c;
            ++calls;
        }
    };
    GameObject& block = Block("block", {0.0f, 0.0f});
    GameObject& ball = Ball({0.0f, 0.9f}, false, 1.0f);
    auto& grab = ball.AddComponent<Grab>();
    t.Frames(2);
    // Two frames but one call: the second step reports Stay, which this component does not handle.
    // Nothing in `seen` is worth checking unless the call came.
    ASSERT_EQ(grab.calls, 1);
    // The names are seen from the receiver: `collider` belongs to the object that was hit and
    // `otherCollider` to the one receiving the report.
    EXPECT_EQ(grab.seen.collider, block.GetComponent<Collider2D>());
    EXPECT_EQ(grab.seen.otherCollider, ball.GetComponent<Collider2D>());
    // The block has a collider but no Rigidbody2D, so the other side's body is null.
    EXPECT_EQ(grab.seen.rigidbody, nullptr);
    EXPECT_EQ(&grab.seen.OtherObject(), &block);
    EXPECT_NEAR(grab.seen.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(grab.seen.normal.y, 1.0f, 1e-4f);  // from the block up towards the ball
    // The block's top face is at 0.5, where the ball of radius 0.4 at 0.9 touches it.
    EXPECT_NEAR(grab.seen.point.y, 0.5f, 0.05f);
}

// The body sits on the parent and the collider on the child. Both objects receive the same report,
// once each, so a component on the ball works wherever the shape is attached.
TEST_F(PhysicsFixture, HooksReachTheRigidbodysObjectWhenTheColliderSitsOnAChild) {
    std::vector<std::string> parentLog, childLog;
    Block("block", {0.0f, 0.0f});
    GameObject& ball = t.scene.CreateObject("ball");
    ball.GetTransform().SetPosition({0.0f, 0.2f, 0.0f});
    ball.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    Log(ball, parentLog);
    GameObject& shape = t.scene.CreateObject("shape", &ball.GetTransform());
    shape.AddComponent<CircleCollider2D>().SetTrigger(true);
    Log(shape, childLog);

    t.Frames(1);
    EXPECT_EQ(childLog, std::vector<std::string>{"Trigger:Enter:block"});
    EXPECT_EQ(parentLog, std::vector<std::string>{"Trigger:Enter:block"});
    EXPECT_EQ(shape.GetComponent<Collider2D>()->AttachedRigidbody(), ball.GetComponent<Rigidbody2D>());
}

// A contact does not change kind while it lasts: the collision ends with an Exit, then a trigger
// contact begins with its own Enter.
TEST_F(PhysicsFixture, TurningASolidContactIntoATriggerReportsItAnewAsATrigger) {
    std::vector<std::string> log;
    Block("block", {0.0f, 0.0f});
    GameObject& ball = Ball({0.0f, 0.9f}, false, 1.0f);
    Log(ball, log);
    t.Frames(2);
    ASSERT_EQ(log, (std::vector<std::string>{"Collision:Enter:block", "Collision:Stay:block"}));
    log.clear();
    // Once it is a trigger the ball is no longer held up; without gravity or speed it stays where
    // it touches the block.
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
    ball.GetComponent<Collider2D>()->SetTrigger(true);
    t.Frames(2);
    // The first frame gives both the Exit and the Enter, the second gives the Stay.
    EXPECT_EQ(
        log, (std::vector<std::string>{"Collision:Exit:block", "Trigger:Enter:block", "Trigger:Stay:block"}));
}

// --- switching colliders off from inside a report, as an exploding block does

namespace {
// The two ways a block can go: its collider alone is disabled, or its whole object is deactivated.
enum class SwitchOff { DisableCollider, DeactivateObject };

/// On its first contact with a block, switches that block off.
struct Smasher : Component {
    SwitchOff how = SwitchOff::DisableCollider;
    std::vector<std::string> smashed;
    // Runs inside the physics report, while other contacts of the same step may still be waiting
    // to be delivered. It records a block on each call, so a block reported again after being
    // switched off appears twice in `smashed`.
    void Smash(GameObject& block) {
        if (!block.CompareTag("Block")) return;
        smashed.push_back(block.Name());
        if (how == SwitchOff::DisableCollider)
            block.GetComponent<Collider2D>()->SetEnabled(false);
        else
            block.SetActive(false);
    }
    // Enter and Stay both smash, in the solid and the trigger form, so a report that comes after
    // the switch-off is not overlooked.
    void OnCollisionEnter2D(const Collision2D& c) override { Smash(c.OtherObject()); }
    void OnCollisionStay2D(const Collision2D& c) override { Smash(c.OtherObject()); }
    void OnTriggerEnter2D(Collider2D& other) override { Smash(other.GetGameObject()); }
    void OnTriggerStay2D(Collider2D& other) override { Smash(other.GetGameObject()); }
};
}  // namespace

class SwitchedOffInReport : public PhysicsFixture, public ::testing::WithParamInterface<SwitchOff> {};

// The ball drops from 1.5 and touches the block at 0.9. Switching the block off inside that first
// report must also end its hold on the ball, which then falls on past it.
TEST_P(SwitchedOffInReport, ASolidBallFallsThroughTheBlockItSmashed) {
    GameObject& block = Block("block", {0.0f, 0.0f});
    block.SetTag("Block");
    GameObject& ball = Ball({0.0f, 1.5f}, false, 1.0f);
    auto& smasher = ball.AddComponent<Smasher>();
    smasher.how = GetParam();
    t.Frames(60);
    EXPECT_EQ(smasher.smashed, std::vector<std::string>{"block"});  // once: it took no part afterwards
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);             // and did not hold the ball up
}

// The blocks' centres are at 0, 0.3 and 0.6, so the ball's centre at 0.3 lies inside all three
// from the first step. Switching one off during its report must not lose the reports for the
// others.
TEST_P(SwitchedOffInReport, EveryBlockOverlappedInOneStepIsReportedAndNoneStays) {
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i)
        Block("block" + std::to_string(i), {static_cast<float>(i) * 0.3f, 0.0f}).SetTag("Block");
    GameObject& ball = Ball({0.3f, 0.0f}, true);
    Log(ball, log);
    auto& smasher = ball.AddComponent<Smasher>();
    smasher.how = GetParam();
    t.Frames(3);
    EXPECT_EQ(smasher.smashed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "block" + std::to_string(i);
        EXPECT_EQ(CountOf(log, "Trigger:Enter:" + name), 1u) << name;
        // A Stay would mean that a block took part in a step after it had been switched off.
        EXPECT_EQ(CountOf(log, "Trigger:Stay:" + name), 0u) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchedOffInReport,
                         ::testing::Values(SwitchOff::DisableCollider, SwitchOff::DeactivateObject),
                         [](const auto& info) {
                             // Spelled out because a test name must be made of letters and digits,
                             // and an enum value has no text of its own.
                             return info.param == SwitchOff::DisableCollider ? "DisableCollider"
                                                                             : "DeactivateObject";
                         });

// While the ball is inactive the overlap counts for nothing, although neither object has moved.
// Activating it starts a new contact, so the report is Enter and not Stay.
TEST_F(PhysicsFixture, AnInactiveBallTakesNoPartAndComesBackWhenActivated) {
    std::vector<std::string> log;
    Block("block", {0.0f, 0.0f});
    GameObject& ball = Ball({0.0f, 0.2f}, true);
    Log(ball, log);
    t.Frames(1);
    ball.SetActive(false);
    // Cleared after the deactivation, so a report made by that call itself is not judged here.
    log.clear();
    t.Frames(3);
    EXPECT_TRUE(log.empty());
    ball.SetActive(true);
    t.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"Trigger:Enter:block"});
}

// --- a trigger ball at full speed reports every block on its way

namespace {
// A layout of blocks and a straight flight past them. Blocks are named by their index, and the
// expected reports are worked out from the path instead of being listed by hand.
struct FastCase {
    const char* name;
    std::vector<glm::vec2> blocks;  // unit blocks, centres
    glm::vec2 start;
    glm::vec2 velocity;  // units per second
    friend void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }
};

/// Whether a circle at `c` of radius `r` overlaps the unit block at `b`.
bool Overlaps(glm::vec2 c, float r, glm::vec2 b) {
    // Clamping gives the block's point nearest the centre, or the centre itself if it lies inside.
    // For a centre at (0, 0.8) and a block at the origin this is (0, 0.5), 0.3 away, so a radius
    // of 0.4 overlaps.
    const glm::vec2 nearest = glm::clamp(c, b - glm::vec2(0.5f), b + glm::vec2(0.5f));
    // Strictly less, so a circle that only touches the block does not count.
    return glm::length(c - nearest) < r;
}

// Centres one unit apart make the unit blocks adjoin: Row(12) reaches from -0.5 to 11.5 without
// gaps.
std::vector<glm::vec2> Row(int count, float y = 0.0f) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < count; ++i) out.push_back({static_cast<float>(i), y});
    return out;
}
// Neighbouring blocks meet only at their corners, so a diagonal path beside them clips one corner
// after another.
std::vector<glm::vec2> Staircase(int count) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < count; ++i) out.push_back({static_cast<float>(i), static_cast<float>(i)});
    return out;
}
}  // namespace

class FastTriggerBall : public PhysicsFixture, public ::testing::WithParamInterface<FastCase> {};

// Compares the engine's reports with a second, independent account of the flight. Blocks just
// outside the path matter too: they must not be reported at all.
TEST_P(FastTriggerBall, ReportsEveryBlockItPassesExactlyOnce) {
    const FastCase& c = GetParam();
    std::vector<std::string> log;
    for (std::size_t i = 0; i < c.blocks.size(); ++i) Block("block" + std::to_string(i), c.blocks[i]);
    GameObject& ball = Ball(c.start, true);
    Log(ball, log);
    ball.GetComponent<Rigidbody2D>()->SetVelocity(c.velocity);
    const int frames = 40;
    t.Frames(frames);

    // The blocks the path really crosses, by fine sampling of the straight path.
    const float seconds = frames * TestEngine::kFrame;
    std::set<std::string> crossed;
    // The samples must lie much closer together than the engine's steps. At 60 units per second
    // the ball covers 40 units in 40 frames, so samples are 0.002 apart, while each step moves a
    // whole unit.
    for (int s = 0; s <= 20000; ++s) {
        // Computed from the start each time, so rounding errors do not build up along the path.
        const glm::vec2 at = c.start + c.velocity * (seconds * static_cast<float>(s) / 20000.0f);
        // The radius of 0.4 given here has to match that of the ball made by the fixture, or the
        // two accounts would differ at the edges.
        for (std::size_t i = 0; i < c.blocks.size(); ++i)
            if (Overlaps(at, 0.4f, c.blocks[i])) crossed.insert("block" + std::to_string(i));
    }
    // A path that crosses nothing would let the loop below pass without a single report.
    ASSERT_FALSE(crossed.empty());
    for (std::size_t i = 0; i < c.blocks.size(); ++i) {
        const std::string name = "block" + std::to_string(i);
        // The set counts a name as 0 or 1, so this one comparison catches a block that was
        // skipped, one reported twice and one reported without being touched.
        EXPECT_EQ(CountOf(log, "Trigger:Enter:" + name), crossed.count(name)) << name;
    }
}

// The cases stay close to the edge of the ball's reach of 0.4. In the column, the block at x =
// -0.88 has its side 0.38 from the path and is just crossed, while the one at x = 1.0 is 0.5 away
// and must stay silent. On the staircase the path passes about 0.14 from the corners. The diagonal
// speed of 42.43 on each axis makes 60 along the path.
INSTANTIATE_TEST_SUITE_P(
    Physics, FastTriggerBall,
    ::testing::Values(
        // Along a row's middle at the fastest tuned speed.
        FastCase{"alongRow60", Row(12), {-3.0f, 0.0f}, {60.0f, 0.0f}},
        // Grazing a row nearly as fast as the world lets a body go (2 units a step).
        FastCase{"grazingRow114", Row(12), {-3.0f, 0.8f}, {114.0f, 0.0f}},
        // Straight up past blocks in its way and beside it, as the ball rises through a level.
        FastCase{"upColumn60",
                 {{0.0f, 5.0f}, {0.85f, 9.0f}, {-0.88f, 13.0f}, {1.0f, 17.0f}, {0.0f, 21.0f}},
                 {0.0f, 0.0f},
                 {0.0f, 60.0f}},
        // Diagonally, only clipping the corners of a staircase of blocks.
        FastCase{"clippingCorners60", Staircase(12), {-2.8f, -1.6f}, {42.43f, 42.43f}},
        // Grazing the top of a row by a tenth of a unit.
        FastCase{"grazingRow60", Row(12), {-3.0f, 0.8f}, {60.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });
