// Effect player: plays, stops and pauses its group of particle systems together.
#include <gtest/gtest.h>

#include "feedback/ParticleSystemPlayer.h"
#include "platform/fx/ParticleSystem.h"
#include "support/TestEngine.h"

// Takes one effect through play, pause, play again and stop, checking after each command that its
// systems agree. The steps share state: the particles emitted in the first frames must still be
// alive after the final stop. A second player with no list set shows that an empty group is
// harmless.
TEST(ParticleSystemPlayer, DrivesEverySystemOfTheGroupAlike) {
    TestEngine t;
    GameObject& effect = t.scene.CreateObject("Smoke");
    auto& trail = t.scene.CreateObject("Trail", &effect.GetTransform()).AddComponent<ParticleSystem>();
    auto& puffs = t.scene.CreateObject("Puffs", &effect.GetTransform()).AddComponent<ParticleSystem>();
    // Not in the player's list: it sits under Puffs, so the checks on it show that commands reach
    // a listed system's children.
    auto& spark = t.scene.CreateObject("Spark", &puffs.GetTransform()).AddComponent<ParticleSystem>();
    auto& player = effect.AddComponent<ParticleSystemPlayer>();
    player.SetParticleSystems({&trail, nullptr, &puffs});  // a missing entry is skipped
    // Dense enough for three frames to show particles: 600 a second over 3/60 s is about 30.
    trail.settings.emissionRate = 600.0f;
    auto& empty = effect.AddComponent<ParticleSystemPlayer>();
    t.scene.Start();

    player.Play();
    t.Frames(3);
    for (const ParticleSystem* s : {&trail, &puffs, &spark}) EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(trail.Particles().empty());

    player.Pause();
    for (const ParticleSystem* s : {&trail, &puffs, &spark}) EXPECT_TRUE(s->IsPaused());

    player.Play();
    player.Stop();
    for (const ParticleSystem* s : {&trail, &puffs, &spark}) EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(trail.IsAlive()) << "particles already out run their course";

    empty.Play();  // an effect with no systems does nothing
    empty.Stop();
}
