// Scoring in the assembled game: the order the game is put together in decides
// how the fire-lighting checkpoint scores, and a death wipes the attempt for
// good, even when it falls in the frame in which the ball crosses a checkpoint.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "PlaySupport.h"
#include "ball/BallAutomaton.h"
#include "ball/FireState.h"
#include "ball/InitialState.h"
#include "ball/SmokeState.h"
#include "flow/GameLostState.h"
#include "flow/GameWonState.h"
#include "progress/PlayerDataManager.h"
#include "progress/SaveFileFixture.h"

namespace {
struct ScoringInPlay : ::testing::Test {
    GameRig rig;
    Play play{rig};
    Game& g = rig.game;

    /// Puts the ball just past checkpoint k and lets the tracker see it.
    void PassCheckpoint(int k) {
        play.PutBall({0.0f, play.CheckpointHeight(k) + 1.1f});
        rig.Frames(1);
    }
    /// Wins the level in play, then starts the next one.
    void WinAndStartNext() {
        play.WinLevel();
        ASSERT_EQ(g.manager->CurrentState(), g.won);
        play.TapThroughWindow();  // next level
        rig.Frames(60);
        rig.Tap();  // start
    }
    std::vector<std::uint8_t> SavedBytes() const {
        std::ifstream in(rig.dataDir / "player.data", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ScoringInPlay, TheCheckpointThatLightsTheFireScoresSingleInTheFirstAttempt) {
    play.Begin();
    PassCheckpoint(0);
    ASSERT_EQ(g.ballAutomaton->CurrentState(), g.smokeState);
    EXPECT_EQ(g.playerData->CurrentLevelPoints(), 1);
    PassCheckpoint(1);
    ASSERT_EQ(g.ballAutomaton->CurrentState(), g.fireState);
    EXPECT_EQ(g.playerData->CurrentLevelPoints(), 2)
        << "the player data scores before the ball lights the fire";
}

TEST_F(ScoringInPlay, ADeathInTheFrameOfACrossingScoresNothingAndTheRetryBanksOnlyItsOwnPoints) {
    play.Begin();
    WinAndStartNext();
    WinAndStartNext();
    ASSERT_EQ(g.playerData->Level(), 3);
    ASSERT_EQ(play.SectionCount(), 3);  // runway, dense field, smash field: death blocks down both sides
    const int banked = g.playerData->Score();

    // Fire through the first two checkpoints, ended by a death block in the dense field.
    PassCheckpoint(1);
    ASSERT_EQ(g.ballAutomaton->CurrentState(), g.fireState);
    rig.Frames(40);                                          // the hold of the fire's entry is over
    play.PutBall({-5.0f, play.CheckpointHeight(1) + 2.0f});  // onto the dense field's lowest death block
    rig.Frames(2);
    ASSERT_EQ(g.ballAutomaton->CurrentState(), g.initialState);

    // Plain, up the left column at 40 units a second: the step that carries the ball past the third
    // checkpoint also brings it onto the smash field's lowest death block.
    const float third = play.CheckpointHeight(2);
    play.PutBall({-5.0f, third + 0.5f}, {0.0f, 40.0f});
    rig.Frames(1);
    ASSERT_GE(g.field.ballBody->Position().y - 0.501f, third) << "the ball stands above the checkpoint";
    ASSERT_EQ(g.manager->CurrentState(), g.lost);
    EXPECT_EQ(g.playerData->CurrentLevelPoints(), 0);
    EXPECT_EQ(g.playerData->Score(), 0);
    rig.Frames(5);
    EXPECT_EQ(g.playerData->CurrentLevelPoints(), 0);

    play.TapThroughWindow();  // retry
    rig.Frames(60);
    rig.Tap();  // start
    ASSERT_EQ(g.manager->CurrentState(), g.playing);
    EXPECT_EQ(g.playerData->CurrentLevelPoints(), 0) << "every attempt starts with no points";

    // The retry climbs checkpoint by checkpoint: 3, 3 (lighting the fire), 6 (on fire), then the bonus of 6.
    for (int k = 0; k < 3; ++k) PassCheckpoint(k);
    EXPECT_EQ(g.playerData->CurrentLevelPoints(), 12);
    play.WinLevel();
    ASSERT_EQ(g.manager->CurrentState(), g.won);
    EXPECT_EQ(g.playerData->Score(), 18);
    EXPECT_EQ(g.playerData->Record(), std::max(banked, 18));

    rig.scene->SetApplicationPaused(true);
    EXPECT_EQ(SavedBytes(), SaveFileBytes(4, 18, std::max(banked, 18)));
}
}  // namespace
