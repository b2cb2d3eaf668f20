// The bot: it plays the real game through a generated finger, level after level.
#include <gtest/gtest.h>

#include "bot/Bot.h"
#include "flow/GameManager.h"
#include "flow/GameRig.h"
#include "platform/input/GeneratedTouchSource.h"
#include "support/AllocationCounter.h"

namespace {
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
