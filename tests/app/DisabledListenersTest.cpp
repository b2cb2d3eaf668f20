// A listener that is switched off hears nothing: what it shows or drives
// stays as it was while its event is raised, and follows the event again once
// it is switched back on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlaySupport.h"
#include "ball/BallTracker.h"
#include "control/GameController.h"
#include "control/InputManager.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/TextLabel.h"
#include "progress/PlayerDataManager.h"
#include "ui/FloatingTextManager.h"
#include "ui/LevelProgressionUI.h"

namespace {
/// Every text the interface shows now, in creation order.
std::string ShownTexts(Scene& scene) {
    // Hidden labels are skipped, so showing or hiding one changes the result just as a new text
    // does.
    std::string shown;
    for (Component* c : scene.Components())
        if (auto* label = dynamic_cast<TextLabel*>(c); label && label->IsActiveAndEnabled()) shown += label->Text() + "|";
    return shown;
}
}  // namespace

TEST(DisabledListeners, HearNothingUntilSwitchedOnAgain) {
    struct Case {
        const char* what;
        std::function<Component*(Game&)> listener;
        std::function<void(GameRig&)> raise;
        std::function<std::string(GameRig&)> seen;
    };
    // The table is built before any rig exists, so each function is handed the rig or game of its
    // own case.
    const Case cases[] = {
        {"the score and completion display", [](Game& g) -> Component* { return g.ui.levelProgression; },
         [](GameRig&) { PlayerDataManager::OnPartialScoreUpdated.Raise(77); },
         [](GameRig& r) { return ShownTexts(*r.scene); }},
        {"the floating points", [](Game& g) -> Component* { return g.ui.floatingText; },
         [](GameRig& r) {
             // Frames run after the event before the labels are read, in the switched-off half
             // too, so a text that appeared a frame late would still be noticed.
             PlayerDataManager::OnCheckpointPassed.Raise(5);
             r.Frames(2);
         },
         [](GameRig& r) { return ShownTexts(*r.scene); }},
        {"the steering", [](Game& g) -> Component* { return g.field.gameController; },
         [](GameRig&) {
             InputManager::OnTouchDown.Raise({270.0f, 400.0f});
             InputManager::OnDrag.Raise({200.0f, 0.0f});
         },
         [](GameRig& r) {
             // Steering shows up as a change of gravity, written out as text so that every case
             // can be compared the same way.
             const glm::vec2 g = r.t.engine.Get<Physics2D>()->Gravity();
             return std::to_string(g.x) + "," + std::to_string(g.y);
         }},
        {"the scoring", [](Game& g) -> Component* { return g.playerData; },
         [](GameRig&) { BallTracker::OnCheckpointPassed.Raise(); },
         [](GameRig& r) { return std::to_string(r.game.playerData->CurrentLevelPoints()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case keeps one case's score, texts and gravity out of the next.
        GameRig rig;
        Play play{rig};
        play.Begin();  // steering on, the level under way
        Component& listener = *c.listener(rig.game);
        listener.SetEnabled(false);
        // Read after switching off, so that whatever the switch itself changes is not taken for a
        // reaction to the event.
        const std::string before = c.seen(rig);
        c.raise(rig);
        EXPECT_EQ(c.seen(rig), before) << "switched off";
        listener.SetEnabled(true);
        // The same event again, now heard. Without this half, an event that never changes what is
        // seen would pass the check above.
        c.raise(rig);
        EXPECT_NE(c.seen(rig), before) << "switched on again: the event reaches it";
    }
}
