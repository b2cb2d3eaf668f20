// Level builder: checkpoint and block placement, rebuilds from the pools, restarting a level, bad references.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "level/BarrierController.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/BlockRenderer.h"
#include "level/BorderBuilder.h"
#include "level/Checkpoint.h"
#include "level/CheckpointPool.h"
#include "level/CheckpointRenderer.h"
#include "level/FloorRenderer.h"
#include "level/LevelBuilder.h"
#include "level/LevelFixture.h"
#include "level/Lifter.h"
#include "level/PrefabDatabase.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// w 5, h 4, e 3: blocks start at x -2; section k's checkpoint row is 3.5 + 5k.
const Section A{"a", {{0, 0}, {4, 3}}, {{2, 1}}};
// Has no blocks, yet takes up the same height of 5 as the others, which shows that placement
// counts sections and not blocks.
const Section EMPTY{"empty", {}, {}};
// A cell listed twice, and once more as a death block.
const Section C{"c", {{1, 1}, {1, 1}}, {{1, 1}}};

// A copy of the pointers a pool has handed out, in its order. Being a copy, it can be taken before
// a rebuild and compared with the pool afterwards.
template <typename T, typename Pool>
std::vector<T*> Handed(const Pool& pool) {
    return std::vector<T*>(pool.begin(), pool.end());
}

// Reads the world position, not the local one, and checks on the way that the object has not left
// the z = 0 plane.
glm::vec2 LevelPoint(const Component& c) {
    const glm::vec3 p = c.GetTransform().Position();
    EXPECT_EQ(p.z, 0.0f) << "logic objects lie in the level frame";
    return {p.x, p.y};
}

// Records progress values from the moment it is constructed. The event belongs to the BallTracker
// class and not to one tracker, so the place where a test creates the log decides which values it
// sees: before Build to include those of the build, after it to leave them out.
class ProgressLog : public EventSubscriber {
public:
    std::vector<float> values;
    ProgressLog() { BallTracker::OnCompletitionProgressUpdated.Subscribe<&ProgressLog::On>(this); }
    void On(float p) { values.push_back(p); }
};

// The state of a checkpoint the ball has not passed: no collision, the unlocked strip and yellow
// lights on, everything for the closed state off. A failed ASSERT leaves this helper but not the
// calling test, which is why the null check comes before the renderer is dereferenced.
void ExpectOpen(const Checkpoint& c) {
    ASSERT_NE(c.GetCheckpointRenderer(), nullptr);
    const CheckpointRenderer& r = *c.GetCheckpointRenderer();
    EXPECT_FALSE(c.GetCollider()->Enabled());
    EXPECT_TRUE(r.UnlockedStrip()->ActiveSelf());
    EXPECT_FALSE(r.LockedStrip()->ActiveSelf());
    EXPECT_TRUE(r.YellowLights()->ActiveSelf());
    EXPECT_FALSE(r.GreenLights()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(r.Barrier()->LeftBarrier()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(r.Barrier()->RightBarrier()->GetGameObject().ActiveSelf());
}

// The state of a block that has not exploded, or was restored: it collides and its mesh is drawn,
// while splat and debris are off. Explode turns each of these round.
void ExpectWhole(const Block& b) {
    ASSERT_NE(b.GetBlockRenderer(), nullptr);
    const BlockRenderer& r = *b.GetBlockRenderer();
    EXPECT_TRUE(b.GetCollider()->Enabled());
    EXPECT_TRUE(r.GetMeshRenderer()->Enabled());
    EXPECT_FALSE(r.GetSplat()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(r.GetParticleSystem()->IsPlaying());
}

// Counts colliders on the Level layer alone, so checkpoints and borders do not show up here. The
// buffer limits the answer to 8. The tests run a frame between changing the blocks and asking.
int HitsAt(const LevelFixture& f, glm::vec2 point) {
    Collider2D* hits[8];
    return f.physics.OverlapCircle(point, 0.1f, Layers::Mask(Layers::Level), hits);
}

}  // namespace

TEST(LevelBuilder, PlacesACheckpointBelowEachSectionAndABlockPerListedCell) {
    LevelFixture f;
    // Must exist before Build, or the two values sent during the build would be missed.
    ProgressLog progress;
    f.Build({&A, &EMPTY, &C});

    const auto checkpoints = Handed<Checkpoint>(f.level.GetCheckpointPool());
    ASSERT_EQ(checkpoints.size(), 3u);
    const float rows[] = {3.5f, 8.5f, 13.5f};  // the empty section still gets its row and its height
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(LevelPoint(*checkpoints[k]), glm::vec2(0.0f, rows[k]));
        const Transform& drawing = checkpoints[k]->GetCheckpointRenderer()->GetTransform();
        EXPECT_EQ(drawing.Parent(), f.level.levelRoot);
        // Drawings lie on the ground plane: y in the level frame becomes z under levelRoot.
        EXPECT_EQ(drawing.LocalPosition(), glm::vec3(0.0f, 0.0f, rows[k]));
        ExpectOpen(*checkpoints[k]);
    }

    struct Expected {
        glm::vec2 at;
        const char* tag;
    };
    // A cell (cx, cy) of section k lands at x = -2 + cx and y = row + 1 + cy. A's cell (4, 3)
    // gives (2, 3.5 + 1 + 3) = (2, 7.5); C is section 2, so its cell (1, 1) gives (-1, 13.5 + 1 +
    // 1) = (-1, 15.5). The order matters, as the loop compares by index: section by section, then
    // as listed. A cell listed twice yields two blocks.
    const std::vector<Expected> neutral = {{{-2, 4.5f}, "NeutralBlock"},
                                           {{2, 7.5f}, "NeutralBlock"},
                                           {{-1, 15.5f}, "NeutralBlock"},
                                           {{-1, 15.5f}, "NeutralBlock"}};
    const std::vector<Expected> death = {{{0, 5.5f}, "DeathBlock"}, {{-1, 15.5f}, "DeathBlock"}};
    for (const auto& [pool, expected] :
         {std::pair{&f.level.NeutralBlockPool(), neutral}, std::pair{&f.level.DeathBlockPool(), death}}) {
        const auto blocks = Handed<Block>(*pool);
        ASSERT_EQ(blocks.size(), expected.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            SCOPED_TRACE(expected[i].tag + std::to_string(i));
            EXPECT_EQ(LevelPoint(*blocks[i]), expected[i].at);
            EXPECT_TRUE(blocks[i]->GetGameObject().CompareTag(expected[i].tag));
            EXPECT_EQ(blocks[i]->GetGameObject().Layer(), Layers::Level);
            const Transform& drawing = blocks[i]->GetBlockRenderer()->GetTransform();
            EXPECT_EQ(drawing.Parent(), f.level.levelRoot);
            // The same point as the logic object, with y moved to z and the drawing raised by
            // 0.25.
            EXPECT_EQ(drawing.LocalPosition(), glm::vec3(expected[i].at.x, 0.25f, expected[i].at.y));
            ExpectWhole(*blocks[i]);
        }
    }

    // Where a fourth section would begin: the leftmost block column, and the checkpoint row 3.5 +
    // 5 x 3 = 18.5.
    EXPECT_EQ(f.level.builder->MountingPoint(), glm::vec3(-2.0f, 18.5f, 0.0f));
    EXPECT_EQ(f.level.tracker->CheckpointCount(), 3);
    // The end zone of 3 plus three sections of 5. The floor below adds the zone at the far end
    // too: 18 + 3 = 21.
    EXPECT_EQ(f.level.tracker->FinishLineHeight(), 18.0f);  // the top of the last section
    EXPECT_EQ(f.level.floor->GetTransform().LocalScale().z, 21.0f);
    EXPECT_EQ(progress.values, (std::vector<float>{0.0f, 0.0f})) << "RestartTracking, then Init";

    // The colliders stand where the blocks are drawn: one at the lone neutral
    // cell, three at the cell C lists thrice, none at an open checkpoint.
    f.Frames(1);
    EXPECT_EQ(HitsAt(f, {-2.0f, 4.5f}), 1);
    EXPECT_EQ(HitsAt(f, {-1.0f, 15.5f}), 3);
    EXPECT_EQ(HitsAt(f, {0.0f, 8.5f}), 0);
}

TEST(LevelBuilder, TheBlastsLayerHoldsTheBlocksAloneAndTheBoundsHoldTheClosedRows) {
    LevelFixture f;
    f.Build({&A, &EMPTY, &C});
    const auto checkpoints = Handed<Checkpoint>(f.level.GetCheckpointPool());
    // A fresh build leaves the checkpoint colliders off, and the query would not find them.
    for (Checkpoint* c : checkpoints) c->ActiveCollider();  // closed rows and borders all in the world
    f.Frames(1);

    // Far larger than either expected count, so that the buffer's size cannot hide an extra
    // collider.
    Collider2D* hits[64];
    const int onLevel = f.physics.OverlapCircle({0.0f, 8.0f}, 50.0f, Layers::Mask(Layers::Level), hits);
    EXPECT_EQ(onLevel, 6);  // 4 neutral and 2 death blocks: no slot of the blast goes to a row or a border
    // Slots from onLevel onwards were not filled by the query and must not be read.
    for (int i = 0; i < onLevel; ++i) EXPECT_NE(hits[i]->GetGameObject().GetComponent<Block>(), nullptr);

    const int onBounds = f.physics.OverlapCircle({0.0f, 8.0f}, 50.0f, Layers::Mask(Layers::Bounds), hits);
    const std::span<Collider2D*> bounds(hits, static_cast<std::size_t>(onBounds));
    for (Checkpoint* c : checkpoints)
        EXPECT_NE(std::find(bounds.begin(), bounds.end(), c->GetCollider()), bounds.end());
    EXPECT_EQ(onBounds, 3 + 4);  // and the four borders
}

TEST(LevelBuilder, AnEmptyListReturnsEverythingAndSizesTheBordersForNoSections) {
    LevelFixture f;
    f.Build({&A, &C});
    // Taken while the objects are still handed out; after the empty build the pools' ranges hold
    // none of them.
    const auto blocks = Handed<Block>(f.level.NeutralBlockPool());
    const auto checkpoints = Handed<Checkpoint>(f.level.GetCheckpointPool());

    f.Build({});

    EXPECT_EQ(f.level.NeutralBlockPool().PooledCount(), 0u);
    EXPECT_EQ(f.level.DeathBlockPool().PooledCount(), 0u);
    EXPECT_EQ(f.level.GetCheckpointPool().PooledCount(), 0u);
    // Two from A and two from C, all now waiting for reuse.
    EXPECT_EQ(f.level.NeutralBlockPool().PoolableCount(), 4u);
    for (Block* b : blocks) {
        EXPECT_FALSE(b->GetGameObject().ActiveSelf());
        EXPECT_FALSE(b->GetBlockRenderer()->GetGameObject().ActiveSelf()) << "returned drawings are hidden";
    }
    for (Checkpoint* c : checkpoints) EXPECT_FALSE(c->GetCheckpointRenderer()->GetGameObject().ActiveSelf());
    EXPECT_EQ(f.level.tracker->CheckpointCount(), 0);
    // With no sections just the two end zones of 3 remain: the finish line is at 3 and the floor
    // is 6 long.
    EXPECT_EQ(f.level.tracker->FinishLineHeight(), 3.0f);
    EXPECT_EQ(f.level.floor->GetTransform().LocalScale().z, 6.0f);
    EXPECT_EQ(f.level.finishArch->LocalPosition().z, 3.0f);
}

TEST(LevelBuilder, RestartLevelRestoresBlocksAndReopensCheckpointsWithoutTouchingThePools) {
    LevelFixture f;
    f.Build({&A, &C});
    // Compared after the restart, to show that it neither created nor destroyed an object.
    const std::size_t objects = f.scene.ObjectCount();

    // The ball flies past everything: both checkpoints shut, the level is completed.
    f.MoveBall(100.0f);
    f.Frames(1);
    const auto checkpoints = Handed<Checkpoint>(f.level.GetCheckpointPool());
    for (Checkpoint* c : checkpoints) {
        EXPECT_TRUE(c->GetCollider()->Enabled());
        EXPECT_TRUE(c->GetCheckpointRenderer()->LockedStrip()->ActiveSelf());
    }
    for (Block* b : Handed<Block>(f.level.NeutralBlockPool())) b->Explode();
    for (Block* b : Handed<Block>(f.level.DeathBlockPool())) b->Explode();
    f.Frames(1);
    EXPECT_EQ(HitsAt(f, {-2.0f, 4.5f}), 0) << "an exploded block lets the ball through";

    // Created after the ball's flight, so the log holds what the restart sends and nothing of the
    // earlier progress.
    ProgressLog progress;
    f.level.builder->RestartLevel();
    // Back below the first row at 3.5 before another frame runs. The tracker was just restarted,
    // and a ball still at 100 would be beyond both checkpoints again.
    f.MoveBall(1.5f);

    for (Block* b : Handed<Block>(f.level.NeutralBlockPool())) ExpectWhole(*b);
    for (Block* b : Handed<Block>(f.level.DeathBlockPool())) ExpectWhole(*b);
    for (Checkpoint* c : checkpoints) ExpectOpen(*c);
    // Compares the pointers in order: the same objects are still handed out, not returned and
    // fetched anew.
    EXPECT_EQ(Handed<Checkpoint>(f.level.GetCheckpointPool()), checkpoints);
    EXPECT_EQ(f.scene.ObjectCount(), objects);
    EXPECT_EQ(f.level.tracker->CheckpointCount(), 2);
    EXPECT_EQ(f.level.tracker->NextCheckpointIndex(), 0);
    EXPECT_EQ(f.level.tracker->FinishLineHeight(), 13.0f);
    EXPECT_TRUE(f.level.tracker->IsTracking());
    // One value, where a build sends two: the restart does not set the tracker up again.
    EXPECT_EQ(progress.values, std::vector<float>{0.0f});
    f.Frames(1);
    EXPECT_EQ(HitsAt(f, {-2.0f, 4.5f}), 1);
}

TEST(LevelBuilder, RebuildsReuseTheSameObjectsAndCloneOnlyForALargerLevel) {
    LevelFixture f;
    f.Build({&A, &C});
    const auto neutral = Handed<Block>(f.level.NeutralBlockPool());
    const auto death = Handed<Block>(f.level.DeathBlockPool());
    const auto checkpoints = Handed<Checkpoint>(f.level.GetCheckpointPool());
    // Which drawing belongs to which block, by index in neutral, to check that the pairs survive a
    // return to the pool.
    std::vector<BlockRenderer*> drawings;
    for (Block* b : neutral) drawings.push_back(b->GetBlockRenderer());
    const std::size_t objects = f.scene.ObjectCount();

    // Builds the same level again without an empty build between, so BuildLevel itself has to
    // return the old objects first.
    f.Build({&A, &C});
    EXPECT_EQ(Handed<Block>(f.level.NeutralBlockPool()), neutral) << "first returned, first handed out";
    EXPECT_EQ(Handed<Block>(f.level.DeathBlockPool()), death);
    EXPECT_EQ(Handed<Checkpoint>(f.level.GetCheckpointPool()), checkpoints);
    for (std::size_t i = 0; i < neutral.size(); ++i) EXPECT_EQ(neutral[i]->GetBlockRenderer(), drawings[i]);
    EXPECT_EQ(f.scene.ObjectCount(), objects) << "nothing cloned";

    // A larger level clones only what no earlier level needed.
    f.Build({&A, &C, &A});
    // A, C and A need 2 + 2 + 2 neutral blocks, 1 + 1 + 1 death blocks and 3 checkpoints. Count
    // still matches the need exactly, so the earlier objects were used before cloning.
    EXPECT_EQ(f.level.NeutralBlockPool().Count(), 6u);
    EXPECT_EQ(f.level.DeathBlockPool().Count(), 3u);
    EXPECT_EQ(f.level.GetCheckpointPool().Count(), 3u);

    // A smaller one leaves the rest waiting, switched off with their drawings hidden.
    f.Build({&A});
    std::size_t waiting = 0;
    for (Block* b : neutral) {
        const bool handed = b->GetGameObject().ActiveSelf();
        waiting += handed ? 0 : 1;
        EXPECT_EQ(b->GetBlockRenderer()->GetGameObject().ActiveSelf(), handed);
    }
    // Six neutral blocks exist, but this loop looks at the four oldest. A needs two, and two
    // waiting here means that both came from the old ones; had the newer clones been used, all
    // four would be waiting.
    EXPECT_EQ(waiting, 2u);
}

TEST(LevelBuilder, AnExplodedBlockShowsItsSplatAndDebrisAndComesBackWhole) {
    LevelFixture f;
    f.Build({&A});
    Block& block = *Handed<Block>(f.level.NeutralBlockPool()).front();
    BlockRenderer& drawing = *block.GetBlockRenderer();
    Transform& splat = drawing.GetSplat()->GetTransform();
    // Both are taken before the blast. Forward is the splat's z axis, which a turn about that axis
    // leaves alone while the rotation itself changes, so the two checks together pin down the
    // axis.
    const glm::vec3 normal = splat.Forward();
    const glm::quat unturned = splat.LocalRotation();

    block.Explode();
    EXPECT_FALSE(block.GetCollider()->Enabled());
    EXPECT_FALSE(drawing.GetMeshRenderer()->Enabled());
    EXPECT_TRUE(splat.GetGameObject().ActiveSelf());
    EXPECT_TRUE(drawing.GetParticleSystem()->IsPlaying());
    // Turned about its own z only: the decal keeps lying flat.
    EXPECT_NEAR(glm::distance(splat.Forward(), normal), 0.0f, 1e-5f);
    const glm::quat firstTurn = splat.LocalRotation();
    EXPECT_NE(firstTurn, unturned);

    drawing.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});  // as if knocked askew
    block.Restore();
    ExpectWhole(block);
    // glm's constructor takes w first, so this is the identity: Restore straightens the drawing as
    // well as showing it.
    EXPECT_EQ(drawing.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));

    // The second blast follows a Restore, as in play after a restart, and must not repeat the
    // first picture.
    block.Explode();
    EXPECT_NE(splat.LocalRotation(), firstTurn) << "each blast adds a new turn";
}

TEST(LevelBuilder, ALevelLongerThanTheTrackerCanHoldIsReportedAndStillBuilt) {
    LevelFixture f(LevelSetting(5, 4, 3, 2));
    // One section more than the setting's maximum of 2.
    f.Build({&EMPTY, &EMPTY, &EMPTY});

    EXPECT_EQ(f.level.GetCheckpointPool().PooledCount(), 3u);
    // The tracker keeps as many checkpoints as it can hold, while the pool hands out all three.
    // The finish line is worked out from the real section count: 3 + 3 x 5 = 18.
    EXPECT_EQ(f.level.tracker->CheckpointCount(), 2);
    EXPECT_EQ(f.level.tracker->FinishLineHeight(), 18.0f) << "the finish stays at the level's real top";
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_NE(f.errors[0].find("MaxSectionCount"), std::string::npos) << f.errors[0];
}

TEST(LevelBuilder, MissingReferencesAndTemplatesAreReportedNotFollowed) {
    LevelFixture f;
    // A builder with none of its references set. Each of the two calls has to report one error and
    // return.
    LevelBuilder& unwired = f.scene.CreateObject("Unwired").AddComponent<LevelBuilder>();
    unwired.BuildLevel(std::vector<const Section*>{&A});
    unwired.RestartLevel();
    EXPECT_EQ(f.errors.size(), 2u);

    PrefabDatabase empty(f.engine.log);
    // A missing template is a reported error with a null result, so callers must check for null. A
    // block type outside the enum, as below, throws instead.
    EXPECT_EQ(empty.GetBlockRendererCopy(PrefabDatabase::BlockType::Death), nullptr);
    EXPECT_EQ(empty.GetCheckpointRendererCopy(), nullptr);
    EXPECT_EQ(f.errors.size(), 4u);
    EXPECT_THROW(f.level.GetPrefabDatabase().GetBlockRendererCopy(static_cast<PrefabDatabase::BlockType>(7)),
                 std::invalid_argument);

    // A block whose drawing could not be made still works as an obstacle.
    Block& bare = f.scene.CreateObject("Bare").AddComponent<Block>();
    // The empty database has no drawing to give, so the calls from here on run without one.
    // Nothing is checked between them: the test is that they return at all.
    bare.SetPrefabDatabase(&empty);
    bare.Pooled();
    bare.Init({0, 0}, {1.0f, 2.0f, 0.0f}, f.level.levelRoot);
    bare.Explode();
    bare.Restore();
    // The logic position comes from Init's second argument and does not depend on a drawing.
    EXPECT_EQ(LevelPoint(bare), glm::vec2(1.0f, 2.0f));
}
