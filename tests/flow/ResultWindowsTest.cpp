// The result windows in the whole game: no tap counts before the window has
// been seen, a window never seen never flashes, and the next "tap to play"
// card never shares the screen with the window it follows.
#include <gtest/gtest.h>

#include "GameRig.h"
#include "control/GameController.h"
#include "flow/GameManager.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/CanvasFader.h"

namespace {
constexpr float FADE = 0.35f;  // the shipped fade duration

struct Ending {
    const char* name;
    bool won;
    float delay;  // seconds before the window starts to fade in
};
const Ending ENDINGS[] = {{"won", true, 0.8f}, {"lost", false, 0.5f}};

struct Ended {
    GameRig rig;
    Game& g = rig.game;
    CanvasFader* window = nullptr;
    CanvasGroup* group = nullptr;
    AGameManagerStateBase* resting = nullptr;

    explicit Ended(const Ending& e) {
        rig.scene->Start();
        rig.WaitForStartCard();
        rig.Tap();  // start
        if (e.won) rig.WinLevel();
        else rig.LoseLevel();
        window = e.won ? g.ui.gameWonWindow : g.ui.gameLostWindow;
        group = window->GetComponent<CanvasGroup>();
        resting = e.won ? static_cast<AGameManagerStateBase*>(g.won) : g.lost;
    }
    bool MenuShown() const { return g.ui.mainMenuWindow->ActiveInHierarchy(); }
};

TEST(ResultWindows, TapsBeforeTheWindowIsSeenWholeDoNothingAndTheMenuWaitsForItsFadeOut) {
    for (const Ending& e : ENDINGS) {
        SCOPED_TRACE(e.name);
        Ended f(e);
        ASSERT_EQ(f.g.manager->CurrentState(), f.resting);

        // A tap every other frame, from the finish line until the window takes one.
        int frames = 0;
        while (!f.group->AcceptsInput()) {
            f.rig.Tap();
            frames += 2;
            ASSERT_EQ(f.g.manager->CurrentState(), f.resting) << "a blind tap after " << frames << " frames";
            ASSERT_LT(frames, 240);
        }
        EXPECT_GE(frames * TestEngine::kFrame, e.delay + FADE) << "the delay and the fade are kept";
        EXPECT_FLOAT_EQ(f.group->Alpha(), 1.0f) << "it takes taps once it is fully shown";

        f.rig.Tap();
        ASSERT_EQ(f.g.manager->CurrentState(), f.g.playing);
        // The old window fades out whole; the card comes when it is gone.
        int fading = 0;
        while (!f.MenuShown()) {
            ASSERT_TRUE(f.window->IsShowing()) << "the menu waits only while the window can be seen";
            f.rig.Frames(1);
            ++fading;
            ASSERT_FALSE(f.MenuShown() && f.window->IsShowing()) << "two windows at once";
            ASSERT_LT(fading, 60);
        }
        EXPECT_NEAR(fading * TestEngine::kFrame, FADE, 0.05f);
        EXPECT_FLOAT_EQ(f.group->Alpha(), 0.0f);

        // The card fades in too and takes no tap before it is whole.
        int blind = 0;
        while (!f.rig.StartCardTakesTaps()) {
            f.rig.Tap();
            blind += 2;
            ASSERT_FALSE(f.g.field.gameController->IsSteering()) << "a blind start after " << blind << " frames";
            ASSERT_LT(blind, 60);
        }
        EXPECT_GE(blind, 4) << "the card is seen for more than a frame before it answers";
        EXPECT_FLOAT_EQ(f.g.ui.mainMenuWindow->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
        f.rig.Tap();
        EXPECT_TRUE(f.g.field.gameController->IsSteering()) << "the card takes the start tap";
    }
}

TEST(ResultWindows, AWindowDismissedBeforeItWasSeenWholeHidesAtOnce) {
    // Dismissed by a command from code: during the delay, and half faded in.
    struct Case {
        const Ending* ending;
        float after;  // seconds after the end of the level
    };
    const Case cases[] = {{&ENDINGS[0], 0.3f}, {&ENDINGS[1], 0.2f}, {&ENDINGS[0], 0.8f + FADE / 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ending->name) + " after " + std::to_string(c.after) + " s");
        Ended f(*c.ending);
        f.rig.Frames(static_cast<int>(c.after / TestEngine::kFrame));
        const float seen = f.group->Alpha();
        if (c.ending->won) f.g.manager->NextLevel();
        else f.g.manager->RetryLevel();

        ASSERT_EQ(f.g.manager->CurrentState(), f.g.playing);
        EXPECT_LE(f.group->Alpha(), seen);
        EXPECT_FALSE(f.window->IsShowing()) << "transparent at once, no flash";
        EXPECT_TRUE(f.MenuShown()) << "nothing to wait for";
        for (int i = 0; i < 30; ++i) {
            f.rig.Frames(1);
            ASSERT_FLOAT_EQ(f.group->Alpha(), 0.0f) << "frame " << i;
        }
        EXPECT_FALSE(f.window->GetGameObject().ActiveSelf());
        EXPECT_TRUE(f.group->AcceptsInput()) << "ready for the next time it shows";
    }
}
TEST(ResultWindows, AStartWhileTheMenuWaitsForTheOldWindowKeepsTheMenuAway) {
    Ended f(ENDINGS[0]);
    f.rig.Frames(80);  // the win window is shown whole
    f.rig.Tap();       // next: the menu waits for the fade-out
    ASSERT_FALSE(f.MenuShown());
    f.g.manager->StartLevel();
    for (int i = 0; i < 40; ++i) {
        f.rig.Frames(1);
        ASSERT_FALSE(f.MenuShown()) << "frame " << i;
    }
    EXPECT_TRUE(f.g.field.gameController->IsSteering());
}
}  // namespace
