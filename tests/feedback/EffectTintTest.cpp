// The ball's fever colour: a material takes the colour of the effect that
// plays, over a fade on unscaled time, and its own colour once none plays.
#include <gtest/gtest.h>

#include "feedback/EffectTint.h"
#include "feedback/ParticleSystemPlayer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Material.h"
#include "support/TestEngine.h"

namespace {
constexpr Color PLAIN{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color ASH{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color FLAME{1.0f, 0.35f, 0.1f, 1.0f};

struct Fever : TestEngine {
    Material ball{Shading::Lit, "Ball"};
    ParticleSystemPlayer* smoke = nullptr;
    ParticleSystemPlayer* fire = nullptr;
    EffectTint* tint = nullptr;

    ParticleSystemPlayer& Effect(const char* name) {
        GameObject& o = scene.CreateObject(name);
        ParticleSystemPlayer& player = o.AddComponent<ParticleSystemPlayer>();
        player.AddParticleSystem(&o.AddComponent<ParticleSystem>());
        return player;
    }
    Fever() {
        smoke = &Effect("Smoke");
        fire = &Effect("Fire");
        tint = &scene.CreateObject("Ball").AddComponent<EffectTint>();
        tint->SetMaterial(&ball, PLAIN);
        tint->AddEffect(fire, FLAME);
        tint->AddEffect(smoke, ASH);
        tint->SetFadeSeconds(0.1f);  // six frames of 1/60 s
        scene.Start();
    }
};
}  // namespace

TEST(EffectTint, TheMaterialShowsThePlayingEffectsColourAndItsOwnAfter) {
    Fever t;
    t.Frames(2);
    EXPECT_EQ(t.ball.MainColor(), PLAIN);

    t.smoke->Play();
    t.Frames(3);
    EXPECT_NEAR(t.ball.MainColor().r, 0.75f, 1e-4f) << "half way through the fade";
    t.Frames(3);
    EXPECT_EQ(t.ball.MainColor(), ASH);

    // Fire lit from smoke: the smoke stops as the fire plays; game time may stand still.
    t.engine.clock.SetTimeScale(0.0f);
    t.smoke->Stop();
    t.fire->Play();
    t.Frames(7);
    EXPECT_EQ(t.ball.MainColor(), FLAME);
    t.engine.clock.SetTimeScale(1.0f);

    t.smoke->Play();
    t.Frames(7);
    EXPECT_EQ(t.ball.MainColor(), FLAME) << "the first effect added wins while both play";

    t.fire->Stop();
    t.smoke->Stop();
    t.Frames(7);
    EXPECT_EQ(t.ball.MainColor(), PLAIN);
}
