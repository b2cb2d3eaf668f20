// A designer's play of a section ends a moment after the level is won or lost, or at once on Escape.
#include <gtest/gtest.h>

#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "editor/PlaytestWatch.h"
#include "platform/input/Keyboard.h"
#include "support/TestEngine.h"

// Runs one scene per way of ending a play and counts how often the watch calls back. Two endings
// raise the static level events, and the third presses Escape on the registered keyboard. Each
// case checks that nothing returns before the ending, that the return falls inside its window, and
// that 120 further frames add no second one.
TEST(PlaytestWatch, ReturnsAMomentAfterTheLevelEndsOrAtOnceOnEscape) {
    struct Case {
        const char* what;
        void (*end)(Keyboard&);
        int framesBeforeReturn;
    };
    const int delayFrames = static_cast<int>(PlaytestWatch::RETURN_DELAY * 60.0f);
    const Case cases[] = {
        {"level completed", [](Keyboard&) { BallTracker::OnLevelCompleted.Raise(); }, delayFrames},
        {"player dead", [](Keyboard&) { DeadState::OnPlayerDead.Raise(); }, delayFrames},
        {"escape", [](Keyboard& keys) { keys.Press(Key::Escape); }, 0},
    };
    for (const Case& c : cases) {
        TestEngine t;
        Keyboard keys;
        t.engine.Register<Keyboard>(&keys);
        int returns = 0;
        PlaytestWatch& watch = t.scene.CreateObject("watch").AddComponent<PlaytestWatch>();
        watch.SetOnEnded([&returns] { ++returns; });
        t.scene.Start();
        t.Frames(5);
        EXPECT_EQ(returns, 0) << c.what;
        c.end(keys);
        t.Frames(1);
        keys.BeginFrame();
        if (c.framesBeforeReturn > 1) {
            // For a delay of N frames this makes N - 1 since the ending, still too early. The
            // three frames below reach N + 2, which leaves room for rounding.
            t.Frames(c.framesBeforeReturn - 2);
            EXPECT_EQ(returns, 0) << c.what << ": too early";
        }
        t.Frames(3);
        EXPECT_EQ(returns, 1) << c.what;
        t.Frames(120);
        EXPECT_EQ(returns, 1) << c.what << ": once only";
    }
}
