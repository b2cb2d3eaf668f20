// A game torn down in any state leaves nothing on the class-wide events, so
// the next game in the same process plays to its win or death (under the
// sanitizers, a stale handler would be a use of freed memory).
#include <gtest/gtest.h>

#include <memory>

#include "GameRig.h"
#include "flow/GameManager.h"

namespace {
std::size_t ClassWideHandlers() {
    return BallTracker::OnCheckpointPassed.Count() + BallTracker::OnLevelCompleted.Count() +
           BallTracker::OnCompletitionProgressUpdated.Count() + DeadState::OnPlayerDead.Count() +
           InputManager::OnTouchDown.Count() + InputManager::OnTouchUp.Count() + InputManager::OnSwipe.Count() +
           InputManager::OnDrag.Count() + InputManager::OnViewportDrag.Count() +
           PlayerDataManager::OnCheckpointPassed.Count() + PlayerDataManager::OnPartialScoreUpdated.Count() +
           PlayerDataManager::OnScoreUpdated.Count() + PlayerDataManager::OnLevelCompleted.Count();
}

TEST(GameLifetime, AGameTornDownWhilePlayingLeavesNothingForTheNextGamesWinOrDeath) {
    const std::size_t before = ClassWideHandlers();
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "the next game is won" : "the next game is lost");
        {
            GameRig first;
            first.scene->Start();  // resting in GameState, listening for the end of the level
            first.Tap();
            ASSERT_EQ(first.game.manager->CurrentState(), first.game.playing);
            ASSERT_GT(ClassWideHandlers(), before);
        }
        EXPECT_EQ(ClassWideHandlers(), before) << "the torn-down game still listens";

        GameRig next;
        next.scene->Start();
        next.Tap();
        if (win) next.WinLevel();
        else next.LoseLevel();
        EXPECT_EQ(next.game.manager->CurrentState(), win ? static_cast<AGameManagerStateBase*>(next.game.won)
                                                         : next.game.lost);
    }
    EXPECT_EQ(ClassWideHandlers(), before);
}
}  // namespace
