// The assembled game's ball shows its fever at a glance: its own colour in
// each state, and the smoke or fire effect around it emitting.
#include <gtest/gtest.h>

#include <string>

#include "PlaySupport.h"
#include "app/GameLook.h"
#include "ball/BallAutomaton.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
/// Live particles of the effect object named `name` on the rendered ball.
int ParticlesOf(Scene& scene, const std::string& name) {
    int count = 0;
    for (Component* c : scene.Components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c); ps && ps->GetGameObject().Name() == name)
            count += ps->ParticleCount();
    return count;
}
}  // namespace

TEST(BallFeverLook, TheBallTakesEachFeversColourAndItsEffectAndLosesThemAgain) {
    GameRig rig;
    Play play{rig};
    Game& g = rig.game;
    const Look::Ball& look = rig.assets.look.ball;
    play.Begin();
    // Past the first checkpoint (which lights smoke), then back to plain: the fevers below are lit by hand.
    play.PutBall({0.0f, play.CheckpointHeight(0) + 2.5f});
    rig.Frames(1);
    g.ballAutomaton->Restore();
    auto shown = [&] { return g.field.renderedBallMesh->SharedMaterial()->MainColor(); };

    struct Step {
        const char* fever;
        int checkpoints;  // passed from the state before
        Color color;
        int smoke, fire;  // live particles expected: 0 none, 1 some
    };
    const Step steps[] = {
        {"plain", 0, look.color, 0, 0},
        {"smoke", 1, look.smokeColor, 1, 0},
        {"fire", 1, look.fireColor, 0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.fever);
        for (int i = 0; i < s.checkpoints; ++i) g.ballAutomaton->CheckpointPassed();
        rig.Frames(90);  // past the fade, the fire's hold, and the smoke's last puffs
        EXPECT_EQ(shown(), s.color);
        EXPECT_EQ(ParticlesOf(*rig.scene, "Smoke") > 0, s.smoke > 0);
        EXPECT_EQ(ParticlesOf(*rig.scene, "Fire") > 0, s.fire > 0);
    }
    g.ballAutomaton->Restore();
    rig.Frames(90);
    EXPECT_EQ(shown(), look.color) << "plain again once the fever is gone";
    EXPECT_EQ(ParticlesOf(*rig.scene, "Fire"), 0);
}
