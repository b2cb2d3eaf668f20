// LevelCollisionHandler: contacts sorted by the block's tag, the trigger switch, and the radial explosion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/LevelCollisionHandler.h"
#include "level/Block.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

// Checks how LevelCollisionHandler sorts contacts by the block's tag, switches the ball between
// solid and trigger, and blows up the blocks around it. The fixture subscribes a ContactLog to
// both of the handler's events, and the tests add tagged blocks, start the scene and then either
// step physics by hand or call RadialExplosion directly. Contacts are judged by the lines in the
// log, explosions by which colliders end up disabled.
struct ContactLog : EventSubscriber {
    std::vector<std::string> lines;
    void Death(GameObject& block) { lines.push_back("death " + block.Name()); }
    void Neutral(GameObject& block) { lines.push_back("neutral " + block.Name()); }
};

struct HandlerFixture {
    static constexpr float kStep = 1.0f / 60.0f;
    TestEngine t;
    Physics2D physics{t.engine};
    Rigidbody2D* rb = nullptr;
    CircleCollider2D* collider = nullptr;
    LevelCollisionHandler* handler = nullptr;
    ContactLog log;

    HandlerFixture() {
        GameObject& logic = t.scene.CreateObject("LogicBall");
        logic.SetLayer(Layers::Ball);
        rb = &logic.AddComponent<Rigidbody2D>();
        collider = &logic.AddComponent<CircleCollider2D>();
        collider->SetRadius(0.4f);
        handler = &logic.AddComponent<LevelCollisionHandler>();
        // The log is subscribed to both events, so a contact sorted under the wrong tag shows up
        // as a wrong line and not merely as a missing one.
        handler->OnDeathBlockCollision.Subscribe<&ContactLog::Death>(&log);
        handler->OnNeutralBlockCollision.Subscribe<&ContactLog::Neutral>(&log);
    }
    /// A unit block at (x, y), on the "Level" layer, with a Block component.
    Block& AddBlock(const std::string& name, const std::string& tag, glm::vec2 at) {
        GameObject& o = t.scene.CreateObject(name);
        o.SetTag(tag);
        // RadialExplosion looks at this layer, so a test that wants a block left out changes the
        // layer afterwards.
        o.SetLayer(Layers::Level);
        o.GetTransform().SetPosition(glm::vec3(at, 0.0f));
        o.AddComponent<BoxCollider2D>();
        return o.AddComponent<Block>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics.Step(t.scene, kStep);
    }
};

// One row of the table below: the tag and the kind of ball go in, and the exact log after three
// steps comes out.
struct ContactCase {
    const char* name;
    const char* tag;
    bool trigger;
    std::vector<std::string> expected;  // over three physics steps
};

class ContactCases : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactCases, ALastingContactIsReportedAtEveryStep) {
    const ContactCase& c = GetParam();
    HandlerFixture f;
    f.AddBlock("Block", c.tag, {0.0f, 0.0f});
    if (c.trigger) {
        // A trigger ball hanging inside the block.
        f.rb->SetPosition({0.0f, 0.6f});
        // The block's top is at y = 0.5 and the ball's lowest point at 0.6 - 0.4 = 0.2, so they
        // overlap by 0.3. A trigger is not held up by the block, so without this it would fall
        // during the steps.
        f.rb->SetGravityScale(0.0f);
    } else {
        // A solid ball resting on the block's top.
        f.rb->SetPosition({0.0f, 0.88f});
        // Resting height is 0.5 + 0.4 = 0.9; starting at 0.88 means contact from the first step,
        // and gravity keeps the ball pressed down for all three.
        f.physics.SetGravity({0.0f, -10.0f});
    }
    f.t.scene.Start();
    f.handler->SetIsTrigger(c.trigger);
    EXPECT_EQ(f.collider->IsTrigger(), c.trigger);
    f.Steps(3);
    EXPECT_EQ(f.log.lines, c.expected);
}

// Both block tags are tried with a solid and with a trigger ball and must give the same kind of
// line; the last two rows show that other tags raise nothing. The lambda turns the name field into
// the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tags, ContactCases,
    ::testing::Values(
        ContactCase{
            "SolidNeutral", "NeutralBlock", false, {"neutral Block", "neutral Block", "neutral Block"}},
        ContactCase{"SolidDeath", "DeathBlock", false, {"death Block", "death Block", "death Block"}},
        ContactCase{"TriggerDeath", "DeathBlock", true, {"death Block", "death Block", "death Block"}},
        ContactCase{
            "TriggerNeutral", "NeutralBlock", true, {"neutral Block", "neutral Block", "neutral Block"}},
        ContactCase{"SolidUntagged", "Untagged", false, {}},
        ContactCase{"TriggerOtherTag", "Finish", true, {}}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

TEST(LevelCollisionHandler, TriggerBallPassesThroughWhereASolidOneIsStopped) {
    // A new fixture for each pass, so the second ball does not start where the first one ended.
    for (bool trigger : {false, true}) {
        HandlerFixture f;
        f.AddBlock("Block", "NeutralBlock", {0.0f, 0.0f});
        f.rb->SetPosition({0.0f, 2.0f});
        f.physics.SetGravity({0.0f, -20.0f});
        f.t.scene.Start();
        f.handler->SetIsTrigger(trigger);
        // One second at gravity 20 is a fall of about 10 units, from y = 2 to about -8, far below
        // the -1 asked for. The solid ball stops near 0.9, and the limit of 0.8 leaves room for it
        // to sink in a little.
        f.Steps(60);
        if (trigger)
            EXPECT_LT(f.rb->Position().y, -1.0f) << "a trigger falls through";
        else
            EXPECT_GT(f.rb->Position().y, 0.8f) << "a solid ball rests on the block";
    }
}

TEST(LevelCollisionHandler, RadialExplosionStopsAtFiftyBlocks) {
    HandlerFixture f;
    std::vector<Block*> blocks;
    // The ball is at the origin and the farthest centre, (-4, 9), is under 10 units away, so a
    // radius of 30 leaves the cap as the only limit.
    for (int x = -4; x < 4; ++x)  // 8 x 8 = 64 blocks, all well within the radius
        for (int y = 2; y < 10; ++y)
            blocks.push_back(
                &f.AddBlock("Block", "NeutralBlock", {static_cast<float>(x), static_cast<float>(y)}));
    f.rb->SetGravityScale(0.0f);
    f.t.scene.Start();
    f.handler->RadialExplosion(30.0f);
    int exploded = 0;
    // A disabled collider is the mark of an exploded block. Only the number is checked, not which
    // of the 64 were taken.
    for (Block* b : blocks) exploded += b->GetCollider()->Enabled() ? 0 : 1;
    EXPECT_EQ(exploded, LevelCollisionHandler::kMaxExplodedBlocks);
    EXPECT_EQ(f.log.lines.size(), 0u);  // exploding raises no contact event
}

TEST(LevelCollisionHandler, RadialExplosionTakesOnlyBlocksOfTheLevelLayerWithinItsRadius) {
    HandlerFixture f;
    Block& near = f.AddBlock("Near", "NeutralBlock", {1.0f, 0.0f});
    Block& nearDeath = f.AddBlock("NearDeath", "DeathBlock", {0.0f, -1.0f});
    Block& far = f.AddBlock("Far", "NeutralBlock", {5.0f, 0.0f});
    Block& otherLayer = f.AddBlock("OtherLayer", "NeutralBlock", {-1.0f, 0.0f});
    // One unit from the ball and thus within the radius of 2, so only its layer can keep it whole.
    otherLayer.GetGameObject().SetLayer(Layers::Default);
    GameObject& plain = f.t.scene.CreateObject("LevelColliderWithoutBlock");  // skipped, not a fault
    plain.SetLayer(Layers::Level);
    plain.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // In reach and on the right layer, but with no Block to explode, so its collider has to stay
    // enabled.
    BoxCollider2D& plainCollider = plain.AddComponent<BoxCollider2D>();
    f.rb->SetGravityScale(0.0f);
    f.t.scene.Start();

    // Opened after the setup, which allocates, so that only the explosion is counted.
    alloc_count::Scope scope;
    f.handler->RadialExplosion(2.0f);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_FALSE(near.GetCollider()->Enabled());
    // The tag plays no part here: a death block goes the same way as a neutral one.
    EXPECT_FALSE(nearDeath.GetCollider()->Enabled());
    EXPECT_TRUE(far.GetCollider()->Enabled());
    EXPECT_TRUE(otherLayer.GetCollider()->Enabled());
    EXPECT_TRUE(plainCollider.Enabled());

    f.handler->RadialExplosion(-1.0f);  // finds nothing, does nothing
    EXPECT_TRUE(far.GetCollider()->Enabled());
}

}  // namespace
