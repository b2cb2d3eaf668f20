// The bot: it plays the real game through a generated finger, level after level.
#include <gtest/gtest.h>

#include "ball/BallAutomaton.h"
#include "bot/Bot.h"
#include "control/InputManager.h"
#include "flow/AGameManagerStateBase.h"
#include "flow/GameManager.h"
#include "flow/GameRig.h"
#include "platform/input/GeneratedTouchSource.h"
#include "support/AllocationCounter.h"

namespace {
/// Counts the touches that begin.
class TouchDowns : public EventSubscriber {
public:
    TouchDowns() { InputManager::OnTouchDown.Subscribe<&TouchDowns::Down>(this); }
    int count = 0;

private:
    void Down(glm::vec2) { ++count; }
};

struct Played {
    int levelsWon;
    int framesRun;
};

/// Lets a bot of `strength` play from level 1 until it has won `levels` levels (at most `frames` frames).
Played Play(float strength, int levels, int frames) {
    GameRig rig(HostOptions{.bot = true, .botStrength = strength});
    rig.scene->Start();
    int frame = 0;
    while (frame < frames && rig.game.playerData->Level() <= levels) {
        rig.Frames(1);
        ++frame;
    }
    return {rig.game.playerData->Level() - 1, frame};
}
}  // namespace

TEST(Bot, WinsTheFirstLevelsHeadlessAtEveryStrengthTappingThroughTheWindows) {
    // Level 1 teaches steering, level 2 smoke: both are won through the
    // start, next and start windows again, in well under a minute each.
    for (const float strength : {0.0f, 0.5f, 1.0f}) {
        const Played played = Play(strength, 2, 60 * 60 * 2);
        EXPECT_EQ(played.levelsWon, 2) << "strength " << strength;
    }
}

TEST(Bot, AStrongerBotIsFaster) {
    const Played weak = Play(0.2f, 1, 60 * 60);
    const Played strong = Play(1.0f, 1, 60 * 60);
    ASSERT_EQ(weak.levelsWon, 1);
    ASSERT_EQ(strong.levelsWon, 1);
    EXPECT_LT(strong.framesRun, weak.framesRun);
}

TEST(Bot, PressesEachResultWindowOnce) {
    // Both result windows: the first attempt is lost on purpose (retry), then two levels are won (next).
    GameRig rig(HostOptions{.bot = true});
    TouchDowns downs;
    rig.scene->Start();
    struct Visit {
        const AGameManagerStateBase* state;
        int touches;
    };
    std::vector<Visit> results;  // each stay in the won or the lost state, with the touches that began in it
    const AGameManagerStateBase* before = nullptr;
    int wins = 0;
    for (int frame = 0; frame < 60 * 60 * 3 && wins < 2; ++frame) {
        const int touchesBefore = downs.count;
        if (frame == 100) {
            ASSERT_EQ(rig.game.manager->CurrentState(), rig.game.playing) << "the bot has started the level";
            rig.game.ballAutomaton->Restore();  // plain, whatever fever it had: the death block kills
            rig.LoseLevel();
        } else {
            rig.Frames(1);
        }
        const AGameManagerStateBase* now = rig.game.manager->CurrentState();
        const bool result = now == rig.game.won || now == rig.game.lost;
        if (result && now != before) results.push_back({now, 0});
        // A touch that began this frame counts for the window it was on.
        if ((result || before == rig.game.won || before == rig.game.lost) && downs.count > touchesBefore)
            results.back().touches += downs.count - touchesBefore;
        if (now == rig.game.won && before != rig.game.won) ++wins;
        before = now;
    }
    ASSERT_EQ(wins, 2);
    results.pop_back();  // the second win's window, not yet pressed
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results.front().state, rig.game.lost);
    for (const Visit& v : results)
        EXPECT_EQ(v.touches, 1) << (v.state == rig.game.won ? "the win window" : "the lost window");
}

TEST(Bot, ItsFramesAllocateNothingOnceItHasSeenTheLevel) {
    GameRig rig(HostOptions{.bot = true});
    Bot& bot = *rig.host.GetBot();
    rig.scene->Start();
    rig.Frames(40);  // the start tap, the first looks at the level
    ASSERT_TRUE(rig.host.BotFinger().IsDown());
    // The bot's own step (look, plan, steer), apart from what the game does in the same frames.
    alloc_count::Scope scope;
    for (int i = 0; i < 30; ++i) bot.LateUpdate();
    EXPECT_EQ(scope.Count(), 0u);
}

TEST(Bot, ItsPictureFollowsABlockThatBreaksComesBackAndMoves) {
    // The bot looks again only when the world tells of a change among the
    // blocks: each kind of change must reach its picture by the next look.
    GameRig rig(HostOptions{.bot = true});
    Bot& bot = *rig.host.GetBot();
    rig.scene->Start();
    rig.Frames(40);
    ASSERT_TRUE(rig.host.BotFinger().IsDown());
    Block* block = nullptr;  // the topmost neutral block: far from the ball
    for (Block* b : rig.game.field.level.NeutralBlockPool())
        if (!block || b->GetTransform().Position().y > block->GetTransform().Position().y) block = b;
    ASSERT_NE(block, nullptr);
    auto seen = [&](glm::vec3 at) {
        const glm::ivec2 cell = bot.Picture().CellAt(glm::vec2(at));
        return bot.Picture().At(cell.x, cell.y);
    };
    const glm::vec3 home = block->GetTransform().Position();
    ASSERT_EQ(seen(home), LevelGrid::Cell::Neutral);

    block->Explode();
    rig.Frames(2);
    EXPECT_EQ(seen(home), LevelGrid::Cell::Empty) << "blown up";
    block->Restore();
    rig.Frames(2);
    EXPECT_EQ(seen(home), LevelGrid::Cell::Neutral) << "restored";

    glm::vec3 away = home;  // a free cell in the same row
    for (float dx = 1.0f; seen(away) != LevelGrid::Cell::Empty && dx < 12.0f; dx += 1.0f)
        away = home + glm::vec3(home.x > 0.0f ? -dx : dx, 0.0f, 0.0f);
    ASSERT_EQ(seen(away), LevelGrid::Cell::Empty);
    block->GetTransform().SetPosition(away);
    rig.Frames(2);
    EXPECT_EQ(seen(home), LevelGrid::Cell::Empty) << "moved away";
    EXPECT_EQ(seen(away), LevelGrid::Cell::Neutral) << "moved here";
}
