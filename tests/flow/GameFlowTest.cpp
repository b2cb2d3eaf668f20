// The whole game flow: a level built and waiting, the start command, a won
// level and the next one, a lost level and its retry.
#include <gtest/gtest.h>

#include <limits>

#include "GameRig.h"
#include "ball/Ball.h"
#include "ball/BallAutomaton.h"
#include "ball/InitialState.h"
#include "control/Follow.h"
#include "control/GameController.h"
#include "flow/GameLostState.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/GameWonState.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/Checkpoint.h"
#include "level/CheckpointPool.h"
#include "level/LevelBuilder.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "ui/CanvasFader.h"

namespace {
// Walks all components of the scene and compares the whole text, so "Level 1" does not match
// "Level 1 COMPLETED!". A label in a hidden window does not count, since it must also be active
// and enabled.
bool ShowsText(Scene& scene, const std::string& text) {
    for (Component* c : scene.Components())
        if (auto* label = dynamic_cast<TextLabel*>(c); label && label->IsActiveAndEnabled() && label->Text() == text)
            return true;
    return false;
}

struct GameFlow : ::testing::Test {
    GameRig rig;
    // A reference into the rig, so `rig` has to stay declared above it.
    Game& g = rig.game;
};

TEST_F(GameFlow, TheFirstLevelIsBuiltAndWaitsForTheStartCommandWithSteeringOff) {
    rig.scene->Start();
    EXPECT_EQ(g.manager->CurrentState(), g.playing);
    EXPECT_TRUE(g.ui.mainMenuWindow->ActiveSelf());
    EXPECT_FALSE(g.field.gameController->IsSteering());
    EXPECT_EQ(g.field.level.GetCheckpointPool().PooledCount(), 2u);  // the first track's two sections
    EXPECT_TRUE(rig.t.errors.empty()) << rig.t.errors.front();

    rig.Tap();  // too soon: the card is still fading in
    EXPECT_FALSE(g.field.gameController->IsSteering());
    rig.WaitForStartCard();
    rig.Tap();  // the start command
    EXPECT_FALSE(g.ui.mainMenuWindow->ActiveSelf());
    EXPECT_TRUE(g.field.gameController->IsSteering());
    EXPECT_EQ(g.manager->CurrentState(), g.playing);
}

TEST(GameFlowAtTheTop, TheWinWindowNamesTheLastLevelItselfWhenTheNextOneCannotGrow) {
    // Needs a rig of its own: the fixture's is built with no start level. At the largest int the
    // win cannot raise the level, so a window that named "level minus one" would show 2147483646.
    GameRig rig(std::numeric_limits<int>::max());
    rig.scene->Start();
    rig.Tap();
    rig.WinLevel();
    ASSERT_EQ(rig.game.manager->CurrentState(), rig.game.won);
    EXPECT_EQ(rig.game.playerData->Level(), std::numeric_limits<int>::max());  // saturated
    EXPECT_TRUE(ShowsText(*rig.scene, "Level 2147483647 COMPLETED!"));
}

TEST_F(GameFlow, AWonLevelIsBankedShowsTheCompletedLevelAndTheNextLevelStartsWithSteeringOff) {
    rig.scene->Start();
    rig.Tap();
    rig.WinLevel();
    ASSERT_EQ(g.manager->CurrentState(), g.won);
    EXPECT_FALSE(g.field.logicBall->ActiveSelf());
    EXPECT_FALSE(g.field.gameController->IsSteering());
    // The win is banked on entering the won state, before any tap, so the saved level is already
    // one ahead of the level the window names.
    EXPECT_EQ(g.playerData->Level(), 2);
    EXPECT_TRUE(ShowsText(*rig.scene, "Level 1 COMPLETED!"));
    // The win window waits 0.8 s before it fades in.
    rig.Frames(30);
    // About 0.5 s after the win, still inside the 0.8 s delay.
    EXPECT_LT(g.ui.gameWonWindow->GetComponent<CanvasGroup>()->Alpha(), 0.01f);
    rig.Frames(60);
    // About 1.5 s after the win, past the delay and the 0.35 s fade (1.15 s together), so the
    // window also takes the next tap.
    EXPECT_GT(g.ui.gameWonWindow->GetComponent<CanvasGroup>()->Alpha(), 0.5f);

    rig.Tap();  // next level
    EXPECT_EQ(g.manager->CurrentState(), g.playing);
    // The tap that leaves the win window must not also start the new level.
    EXPECT_FALSE(g.field.gameController->IsSteering());
    EXPECT_TRUE(g.field.logicBall->ActiveSelf());
    EXPECT_EQ(g.field.level.GetCheckpointPool().PooledCount(), 2u);  // the second track
    const float startY = 0.5f * static_cast<float>(rig.assets.levels.settings.EdgesHeight());
    // WinLevel left the ball 3 units past the finish line; the new level has to bring it back to
    // half the edges' height.
    EXPECT_FLOAT_EQ(g.field.ballBody->Position().y, startY);
}

TEST_F(GameFlow, ARetryAfterADeathRestoresTheSameLevelAndTheme) {
    rig.scene->Start();
    rig.Tap();
    // Kept from before the death, to compare with the floor once the level is restored.
    const Color floorColor = rig.look->floor.MainColor();
    Block* first = *g.field.level.NeutralBlockPool().begin();
    // Gives the retry something to repair: the block's collider is checked again after the level
    // is restored.
    first->Explode();
    rig.LoseLevel();
    ASSERT_EQ(g.manager->CurrentState(), g.lost);
    EXPECT_FALSE(g.field.follow->isFollowing);
    EXPECT_FALSE(g.field.gameController->IsSteering());
    EXPECT_EQ(g.playerData->Score(), 0);

    // One second, against a 0.5 s delay and a 0.35 s fade for the lost window.
    rig.Frames(60);  // the lost window takes taps once it has faded in
    rig.Tap();  // retry
    EXPECT_EQ(g.manager->CurrentState(), g.playing);
    // 25 frames are about 0.42 s, longer than the 0.35 s fade-out that holds the menu back.
    rig.Frames(25);  // the lost window fades out before the menu shows
    EXPECT_TRUE(g.ui.mainMenuWindow->ActiveSelf());
    EXPECT_TRUE(g.field.follow->isFollowing);
    EXPECT_TRUE(first->GetComponent<Collider2D>()->Enabled());  // the exploded block is back
    for (Checkpoint* c : g.field.level.GetCheckpointPool()) EXPECT_FALSE(c->GetComponent<Collider2D>()->Enabled());
    EXPECT_EQ(g.playerData->Level(), 1);
    EXPECT_EQ(rig.look->floor.MainColor(), floorColor);
    // The ball's own automaton has to leave its dead state too, or the restored level would start
    // with a dead ball.
    EXPECT_EQ(g.ballAutomaton->CurrentState(), g.initialState);
}
}  // namespace
