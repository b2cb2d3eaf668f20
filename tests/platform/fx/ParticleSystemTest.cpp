/*
 * Drives particle systems inside a small test engine at 60 frames a second and checks how many
 * particles live, where they are and how they look. Most tests take a system from the fixture's
 * helper, which silences emission and pins the lifetime, then adjust settings, start, stop or
 * emit, advance some frames and read the particles back. Simulated time passes only while frames
 * are advanced, so expected values follow from frame counts. The last test builds two engines of
 * its own, one with a renderer that draws nothing, and runs them in step to compare their random
 * draws.
 */
#include <gtest/gtest.h>

#include "platform/fx/ParticleSystem.h"
#include "platform/render/NullRenderer.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {
struct ParticleFixture : ::testing::Test {
    TestEngine t;

    // With no steady emission and a life of 10 s, longer than these tests run, a count equals what
    // was emitted unless a test shortens the life. Equal minimum and maximum take chance out of
    // the lifetime. The scene owns the component, so callers hold it by reference.
    ParticleSystem& System(const std::string& name, Transform* parent = nullptr) {
        auto& s = t.scene.CreateObject(name, parent).AddComponent<ParticleSystem>();
        s.settings.emissionRate = 0.0f;
        s.settings.lifetimeMin = s.settings.lifetimeMax = 10.0f;
        return s;
    }
};
}  // namespace

TEST_F(ParticleFixture, ABurstEmitsItsCountOnceAndAgainOnlyWhenACycleLoops) {
    auto& once = System("once");
    once.settings.looping = false;
    once.settings.bursts = {{0.0f, 12}, {0.5f, 3}};
    auto& loop = System("loop");
    loop.settings.bursts = {{0.0f, 12}, {0.5f, 3}};
    once.Play();
    loop.Play();
    t.Frames(1);
    EXPECT_EQ(once.ParticleCount(), 12);  // the burst at 0 comes with the first frame
    // Together with the first frame this makes 151 frames, one past 2.5 s. The looping system has
    // then fired at 0, 0.5, 1, 1.5, 2 and 2.5 s; stopping exactly on 2.5 s would leave the last
    // burst to rounding.
    t.Frames(2 * 60 + 30);                // two and a half cycles of 1 s
    EXPECT_EQ(once.ParticleCount(), 15);
    EXPECT_FALSE(once.IsPlaying());           // one cycle, then emission ends
    EXPECT_EQ(loop.ParticleCount(), 3 * 15);  // 2.52 s: both bursts of three cycles
    EXPECT_TRUE(loop.IsPlaying());
}

TEST_F(ParticleFixture, TheRateEmitsSteadilyAndNeverPastTheMaximum) {
    auto& s = System("rate");
    s.settings.emissionRate = 30.0f;
    s.Play();
    t.Frames(60);
    // Sixty frames at 30 a second make 30; the tolerance of one covers a fraction still waiting to
    // become a whole particle.
    EXPECT_NEAR(s.ParticleCount(), 30, 1);
    s.settings.maxParticles = 40;
    // Two more seconds would add 60 particles and none is old enough to die, so the maximum of 40
    // is certainly reached. The direct Emit below is held to the same limit.
    t.Frames(120);
    EXPECT_EQ(s.ParticleCount(), 40);
    s.Emit(5);
    EXPECT_EQ(s.ParticleCount(), 40);
}

TEST_F(ParticleFixture, StopEndsEmissionAndTheLiveParticlesRunOut) {
    auto& s = System("stop");
    s.settings.emissionRate = 60.0f;
    s.settings.lifetimeMin = s.settings.lifetimeMax = 0.5f;
    s.Play();
    // A third of a second is shorter than the 0.5 s life, so no particle has expired when the
    // count is taken.
    t.Frames(20);
    const int live = s.ParticleCount();
    ASSERT_GT(live, 0);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsAlive());
    t.Frames(1);
    EXPECT_LE(s.ParticleCount(), live);  // none new
    // This makes 31 frames since Stop, just over the 0.5 s that even the youngest particle has to
    // live.
    t.Frames(30);
    EXPECT_EQ(s.ParticleCount(), 0);
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(ParticleFixture, PauseFreezesEmissionAndParticlesUntilPlay) {
    auto& s = System("pause");
    s.settings.emissionRate = 60.0f;
    s.settings.speedMin = s.settings.speedMax = 2.0f;
    s.Play();
    t.Frames(10);
    s.Pause();
    const auto frozen = s.Particles();
    t.Frames(30);
    ASSERT_EQ(s.Particles().size(), frozen.size());
    for (std::size_t i = 0; i < frozen.size(); ++i) {
        // Exact comparison on purpose: a paused system must not advance by even a tiny step.
        EXPECT_EQ(s.Particles()[i].position, frozen[i].position);
        EXPECT_EQ(s.Particles()[i].age, frozen[i].age);
    }
    s.Play();  // resumes where it was
    EXPECT_FALSE(s.IsPaused());
    // At 60 a second one frame yields one particle, enough to show that emission resumed.
    t.Frames(1);
    EXPECT_GT(s.ParticleCount(), static_cast<int>(frozen.size()));
}

TEST_F(ParticleFixture, ChildSystemsPlayStopPauseAndClearWithTheirParent) {
    auto& parent = System("parent");
    auto& child = System("child", &parent.GetTransform());
    auto& grandchild = System("grandchild", &child.GetTransform());
    auto& other = System("other");
    for (ParticleSystem* s : {&parent, &child, &grandchild, &other}) s->settings.emissionRate = 60.0f;

    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    EXPECT_FALSE(other.IsPlaying());
    // Gives the systems particles, so that Clear below has something to remove.
    t.Frames(5);
    parent.Pause();
    EXPECT_TRUE(child.IsPaused() && grandchild.IsPaused());
    parent.Clear();
    EXPECT_EQ(child.ParticleCount() + grandchild.ParticleCount(), 0);
    parent.Play();
    EXPECT_FALSE(grandchild.IsPaused());
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying() || grandchild.IsPlaying());
    // Passing false keeps the call from reaching the descendants, which stay stopped.
    parent.Play(false);  // just this one
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleFixture, ParticlesLiveInTheWorldOnceEmitted) {
    auto& s = System("world");
    s.settings.speedMin = s.settings.speedMax = 0.0f;
    s.settings.gravity = {0.0f, -10.0f, 0.0f};
    s.GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    t.Frames(1);
    s.Emit(1);
    s.GetTransform().SetPosition({-50.0f, 0.0f, 0.0f});  // the emitter moves away
    t.Frames(60);
    ASSERT_EQ(s.ParticleCount(), 1);
    EXPECT_FLOAT_EQ(s.Particles()[0].position.x, 5.0f);
    // From rest, one second at 10 units/s² falls 5, from 1 to -4. Stepping at 1/60 s can miss that
    // by about 0.5 * 10 / 60 = 0.083, hence the tolerance of 0.1.
    EXPECT_NEAR(s.Particles()[0].position.y, 1.0f - 0.5f * 10.0f, 0.1f);  // fell for a second
}

TEST_F(ParticleFixture, ColourAndSizeFollowTheLife) {
    auto& s = System("look");
    s.settings.startColor = {1, 0, 0, 1};
    s.settings.endColor = {0, 0, 1, 0};
    s.settings.sizeOverLife = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    // Built by hand with an age of 0, a lifetime of 2 s and a size of 0.5. Age 1 is therefore half
    // a life: the colours mix evenly and the size is 0.5 * 0.5 = 0.25.
    ParticleSystem::Particle p{{0, 0, 0}, {0, 0, 0}, 0.0f, 2.0f, 0.5f};
    struct Row {
        float age;
        Color color;
        float size;
    };
    for (const Row& r : {Row{0.0f, {1, 0, 0, 1}, 0.5f}, Row{1.0f, {0.5f, 0, 0.5f, 0.5f}, 0.25f},
                         Row{2.0f, {0, 0, 1, 0}, 0.0f}}) {
        p.age = r.age;
        EXPECT_EQ(s.ColorOf(p), r.color) << r.age;
        EXPECT_FLOAT_EQ(s.SizeOf(p), r.size) << r.age;
    }
}

TEST_F(ParticleFixture, EmissionStaysInsideTheConeAndSpeedRange) {
    auto& s = System("cone");
    s.settings.direction = {1, 0, 0};
    s.settings.spreadDegrees = 30.0f;
    s.settings.speedMin = 2.0f;
    s.settings.speedMax = 4.0f;
    t.Frames(1);
    s.Emit(200);
    for (const auto& p : s.Particles()) {
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        // The axis is the unit x vector, so x / speed is the cosine of the angle to it. Within 30
        // degrees that is at least 0.866. The minimum speed of 2 keeps the division away from
        // zero.
        EXPECT_GE(p.velocity.x / speed, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
}

TEST_F(ParticleFixture, SteadyPlayAllocatesNothingAndTimeScaleZeroFreezes) {
    auto& s = System("steady");
    s.settings.emissionRate = 100.0f;
    s.settings.lifetimeMin = s.settings.lifetimeMax = 0.5f;
    s.settings.bursts = {{0.2f, 20}};
    s.Play();
    // One whole cycle, burst included, lets the system reach its usual load of about 50 particles
    // plus 20 before allocations are counted.
    t.Frames(60);
    {
        alloc_count::Scope scope;
        t.Frames(120);
        EXPECT_EQ(scope.Count(), 0u);
    }
    t.engine.clock.SetTimeScale(0.0f);
    const auto frozen = s.Particles();
    t.Frames(10);
    ASSERT_EQ(s.Particles().size(), frozen.size());
    EXPECT_EQ(s.Particles().front().age, frozen.front().age);
}

TEST(ParticleSystem, UnderARendererThatDrawsNothingTheGameDrawsTheSameNumbersAfterward) {
    // Headless runs keep no positions, but the shared generator must move on
    // exactly as in a drawn run: the game's next draws (the next level's
    // sections) come after the particles' own.
    struct Run {
        // Declared before the engine that is given its address, so it is destroyed after it.
        NullRenderer nothing;
        TestEngine t;
        ParticleSystem* system = nullptr;
        explicit Run(bool drawn) {
            if (!drawn) t.engine.Register<Renderer>(&nothing);
            system = &t.scene.CreateObject("trail").AddComponent<ParticleSystem>();
            ParticleSystem::Settings& s = system->settings;
            // At 90 a second and a mean life of 0.55 s about 49.5 particles would be alive, and a
            // burst of 12 lifts that over 50.
            s.emissionRate = 90.0f;  // past the room below: the maximum turns some spawns away
            s.maxParticles = 50;
            s.bursts = {{0.1f, 12}};
            s.spreadDegrees = 40.0f;
            s.shapeRadius = 0.3f;
            s.speedMin = 1.0f, s.speedMax = 3.0f;
            s.lifetimeMin = 0.2f, s.lifetimeMax = 0.9f;
            s.sizeMin = 0.1f, s.sizeMax = 0.4f;
            system->Play();
        }
    };
    // Each run has its own engine and generator; the comparison relies on both starting from the
    // same random state.
    Run drawn(true), headless(false);
    for (int frame = 0; frame < 150; ++frame) {
        drawn.t.Frames(1);
        headless.t.Frames(1);
        ASSERT_EQ(headless.system->ParticleCount(), drawn.system->ParticleCount()) << frame;
    }
    ASSERT_GT(drawn.system->ParticleCount(), 0);
    for (int i = 0; i < drawn.system->ParticleCount(); ++i) {
        const ParticleSystem::Particle& seen = drawn.system->Particles()[static_cast<std::size_t>(i)];
        const ParticleSystem::Particle& unseen = headless.system->Particles()[static_cast<std::size_t>(i)];
        EXPECT_EQ(unseen.age, seen.age);
        EXPECT_EQ(unseen.lifetime, seen.lifetime);
        EXPECT_EQ(unseen.size, seen.size);
        EXPECT_EQ(unseen.position, glm::vec3(0.0f));  // never asked for
        EXPECT_NE(seen.position, glm::vec3(0.0f));
    }
    // One number from a wide range stands for the generator's state: had one run drawn more often
    // than the other, a match would be very unlikely.
    EXPECT_EQ(headless.t.engine.random.Range(0, 1 << 30), drawn.t.engine.random.Range(0, 1 << 30));
}
