// The assembled game's ball meeting a block in each fever: plain bounces off
// a neutral block and dies on a death block; smoke breaks the first block of
// either kind and goes out; fire breaks neutral blocks and goes on, and a
// death block breaks but ends it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PlaySupport.h"
#include "ball/BallAutomaton.h"
#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "ball/FireState.h"
#include "ball/InitialState.h"
#include "ball/SmokeState.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "platform/physics/Collider2D.h"

namespace {
enum class FeverAfter { Plain, Smoke, Fire, Dead };

/// A whole block of `pool` far up the level (away from the ball's start and the
/// fire's first blast) with an empty cell below it, where the ball is put.
Block* TargetBlock(const BlockPool& pool, const Game& g) {
    auto occupied = [&](glm::vec2 cell) {
        for (const BlockPool* p : {&g.field.level.NeutralBlockPool(), &g.field.level.DeathBlockPool()})
            for (const Block* b : *p)
                if (b->GetCollider()->Enabled() && glm::distance(glm::vec2(b->GetTransform().Position()), cell) < 0.1f)
                    return true;
        return false;
    };
    Block* top = nullptr;
    for (Block* b : pool) {
        const glm::vec2 at(b->GetTransform().Position());
        if (!b->GetCollider()->Enabled() || occupied(at - glm::vec2(0.0f, 1.0f))) continue;
        if (!top || at.y > top->GetTransform().Position().y) top = b;
    }
    return top;
}
}  // namespace

TEST(FeverAgainstBlocks, EachFeverMeetsEachKindOfBlockAsTheRulesSay) {
    struct Case {
        const char* what;
        int checkpoints;  // passed from plain: 0 plain, 1 smoke, 2 fire
        bool death;       // the block's kind
        bool broken;      // the block is blown up
        FeverAfter after;
    };
    const Case cases[] = {
        {"plain on a neutral block bounces", 0, false, false, FeverAfter::Plain},
        {"plain on a death block dies", 0, true, false, FeverAfter::Dead},
        {"smoke breaks a neutral block and goes out", 1, false, true, FeverAfter::Plain},
        {"smoke breaks a death block and goes out", 1, true, true, FeverAfter::Plain},
        {"fire breaks a neutral block and burns on", 2, false, true, FeverAfter::Fire},
        {"fire breaks a death block and goes out", 2, true, true, FeverAfter::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig rig(20);  // a level drawn from the normal pool, with death blocks
        Play play{rig};
        Game& g = rig.game;
        play.Begin();
        // The tracker is off, so the ball's jumps up the level pass no checkpoint: the fever is set by hand.
        g.field.level.tracker->SetEnabled(false);
        for (int i = 0; i < c.checkpoints; ++i) g.ballAutomaton->CheckpointPassed();
        rig.Frames(150);  // past the fire's hold
        Block* block = TargetBlock(c.death ? g.field.level.DeathBlockPool() : g.field.level.NeutralBlockPool(), g);
        ASSERT_NE(block, nullptr);
        const glm::vec2 at(block->GetTransform().Position());
        // Just below the block, moving up into it.
        play.PutBall(at - glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 8.0f));
        // Frame by frame up to the meeting, so what lies beyond the block plays no part.
        for (int frame = 0; frame < 12 && block->GetCollider()->Enabled() &&
                            g.ballAutomaton->CurrentState() != g.deadState;
             ++frame)
            rig.Frames(1);
        EXPECT_EQ(!block->GetCollider()->Enabled(), c.broken);
        const ABallStateBase* state = g.ballAutomaton->CurrentState();
        switch (c.after) {
            case FeverAfter::Plain: EXPECT_EQ(state, g.initialState); break;
            case FeverAfter::Smoke: EXPECT_EQ(state, g.smokeState); break;
            case FeverAfter::Fire: EXPECT_EQ(state, g.fireState); break;
            case FeverAfter::Dead: EXPECT_EQ(state, g.deadState); break;
        }
        if (c.after == FeverAfter::Fire) {
            // Burning on: the next neutral block up breaks too.
            Block* next = TargetBlock(g.field.level.NeutralBlockPool(), g);
            ASSERT_NE(next, nullptr);
            play.PutBall(glm::vec2(next->GetTransform().Position()) - glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 8.0f));
            for (int frame = 0; frame < 12 && next->GetCollider()->Enabled(); ++frame) rig.Frames(1);
            EXPECT_FALSE(next->GetCollider()->Enabled()) << "a second neutral block in the same fire";
            EXPECT_EQ(g.ballAutomaton->CurrentState(), g.fireState);
        }
    }
}
