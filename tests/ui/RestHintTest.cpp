// The rest cue: after the start tap, a ball left waiting for a few seconds
// brings back "Drag to turn gravity" until the first drag; each new start
// waits again.
#include <gtest/gtest.h>

#include "ball/BallAutomaton.h"
#include "control/GameController.h"
#include "flow/GameLostState.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/GameRig.h"
#include "platform/core/GameObject.h"
#include "ui/RestHint.h"

TEST(RestHint, AStartedBallLeftWaitingBringsTheDragHintBackUntilTheFirstDrag) {
    GameRig rig;
    Game& g = rig.game;
    rig.scene->Start();
    rig.Frames(300);
    EXPECT_FALSE(g.ui.restHint->Showing()) << "the card carries the hint before the start";

    rig.WaitForStartCard();
    rig.Tap();
    ASSERT_TRUE(g.field.gameController->IsSteering());
    rig.Frames(150);  // 2.5 s
    EXPECT_FALSE(g.ui.restHint->Showing()) << "a short rest is no reason for a cue";
    rig.Frames(40);
    EXPECT_TRUE(g.ui.restHint->Showing());

    rig.finger.Down({270.0f, 400.0f});
    rig.Frames(1);
    rig.finger.Move({270.0f, 460.0f});
    rig.Frames(1);
    EXPECT_FALSE(g.ui.restHint->Showing()) << "the first drag takes it away";
    rig.finger.Up();
    rig.Frames(120);
    EXPECT_FALSE(g.ui.restHint->Showing()) << "and it does not come back in this attempt";

    g.ballAutomaton->Restore();  // plain again, should the climb have lit smoke
    rig.LoseLevel();
    ASSERT_EQ(g.manager->CurrentState(), g.lost);
    rig.Frames(90);
    rig.Tap();  // retry
    ASSERT_EQ(g.manager->CurrentState(), g.playing);
    rig.WaitForStartCard();
    rig.Tap();
    ASSERT_TRUE(g.field.gameController->IsSteering());
    rig.Frames(200);
    EXPECT_TRUE(g.ui.restHint->Showing()) << "a new start waits for its own first drag";
}
