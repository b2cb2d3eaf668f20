// The reduced-motion switch: its stored choice (or the system's wish), and
// what it calms: no shake, a small widening, fewer confetti, an eased tilt
// and soft death stripes; switched off again, everything is back in full.
#include <gtest/gtest.h>

#include "control/FovModifier.h"
#include "control/LevelController.h"
#include "control/ReducedMotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/CameraShaker.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "support/TestEngine.h"

namespace {
struct Calmed {
    TestEngine t;
    Texture full{4, 4, TextureFormat::RGBA8, "Full"}, calm{4, 4, TextureFormat::RGBA8, "Calm"};
    Material death{Shading::Lit, "Death"};
    CameraShaker* shaker = nullptr;
    FovModifier* fov = nullptr;
    LevelController* level = nullptr;
    ParticleSystem* confetti = nullptr;
    ReducedMotion* motion = nullptr;
    Transform* levelRoot = nullptr;

    /// `stored`: -1 nothing stored, else the stored "calm" value.
    Calmed(int stored, bool systemPrefers) {
        // With -1 the key is not written at all, which keeps "nothing stored" apart from a stored
        // 0.
        if (stored >= 0) t.engine.prefs.SetInt(ReducedMotion::CALM, stored);
        GameObject& camera = t.scene.CreateObject("Camera");
        camera.AddComponent<Camera>();
        fov = &camera.AddComponent<FovModifier>();
        fov->SetMinFov(60.0f);
        fov->SetMaxFov(76.0f);
        fov->SetDuration(0.3f);
        shaker = &camera.AddComponent<CameraShaker>();
        levelRoot = &t.scene.CreateObject("Level").GetTransform();
        Transform& logic = t.scene.CreateObject("LogicBall").GetTransform();
        Transform& drawn = t.scene.CreateObject("RenderedBall").GetTransform();
        level = &t.scene.CreateObject("LevelController").AddComponent<LevelController>();
        level->SetLevelRenderer(levelRoot);
        level->logicBall = &logic;
        level->renderedBall = &drawn;
        level->SetRotationSpeed(20.0f);
        confetti = &t.scene.CreateObject("Confetti").AddComponent<ParticleSystem>();
        // One burst of 90 at time 0; LooksCalm and LooksFull index it directly, so the list must
        // not be empty.
        confetti->settings.bursts = {{0.0f, 90}};
        death.SetMainTexture(&full);
        motion = &t.scene.CreateObject("ReducedMotion").AddComponent<ReducedMotion>();
        // The system's wish and all targets are handed over before Start, since the tests look at
        // the result without running a frame.
        motion->SetSystemPrefersReducedMotion(systemPrefers);
        motion->SetCameraShaker(shaker);
        // A quarter of the widening stays: 60 + (76 - 60) * 0.25 = 64 degrees.
        motion->SetFovModifier(fov, 0.25f);
        motion->SetLevelController(level, 0.35f);
        motion->SetConfetti(confetti, 0.35f);
        motion->SetDeathBlocks(&death, &full, &calm);
        t.scene.Start();
    }
    bool LooksCalm() const {
        // 90 particles times 0.35 are 31.5, which rounds to 32.
        return !shaker->Enabled() && fov->MaxFov() == 64.0f && confetti->settings.bursts[0].count == 32 &&
               death.MainTexture() == &calm && level->TiltEaseSeconds() > 0.0f;
    }
    // Spelled out instead of negating LooksCalm, so a state switched over by half fails both.
    bool LooksFull() const {
        return shaker->Enabled() && fov->MaxFov() == 76.0f && confetti->settings.bursts[0].count == 90 &&
               death.MainTexture() == &full && level->TiltEaseSeconds() == 0.0f;
    }
};
}  // namespace

TEST(ReducedMotion, TheStoredChoiceWinsAndWithoutOneTheSystemsWishDecides) {
    struct Case {
        int stored;
        bool systemPrefers;
        bool calm;
    };
    // A stored 1 means calm. The last case shows that another stored number, such as 2, counts as
    // off and does not fall back to the system's wish.
    const Case cases[] = {{-1, false, false}, {-1, true, true}, {1, false, true}, {0, true, false}, {2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", system " + std::to_string(c.systemPrefers));
        // A new engine per case, so no stored choice carries over into the next one.
        Calmed f(c.stored, c.systemPrefers);
        EXPECT_EQ(f.motion->Enabled(), c.calm);
        EXPECT_TRUE(c.calm ? f.LooksCalm() : f.LooksFull());
    }
}

TEST(ReducedMotion, SwitchingItCalmsEverythingAtOnceAndBackAgainAndIsStored) {
    Calmed f(-1, false);
    // The shake is started first, so that there is a running one for the switch to stop.
    f.shaker->ShakeOnce(CameraShakePreset::Explosion());
    f.motion->SetEnabled(true);
    EXPECT_TRUE(f.LooksCalm());
    EXPECT_EQ(f.shaker->ActiveShakeCount(), 0) << "a running shake stops";
    // The fallback of -1 would show up here if nothing had been stored.
    EXPECT_EQ(f.t.engine.prefs.GetInt(ReducedMotion::CALM, -1), 1);
    // A shake asked for while calmed must have no effect either, not just one that was already
    // running.
    f.shaker->ShakeOnce(CameraShakePreset::Explosion());
    f.t.Frames(3);
    EXPECT_EQ(f.shaker->PositionOffset(), glm::vec3(0.0f)) << "no shake reaches the camera";

    // The tilt eases towards the drag instead of jumping to it.
    f.level->Tilt({0.5f, 0.0f});
    f.t.Frames(1);
    // A drag of 0.5 at 20 degrees per unit aims at -10 degrees; after one frame less than a fifth
    // of that may show.
    EXPECT_LT(std::abs(f.level->ShownZDegrees()), 0.2f * 10.0f);
    f.t.Frames(120);
    EXPECT_NEAR(f.level->ShownZDegrees(), -10.0f, 0.05f) << "and gets there";

    f.motion->SetEnabled(false);
    EXPECT_TRUE(f.LooksFull());
    // Switching off stores 0 and does not remove the key, so the choice keeps overruling the
    // system's wish.
    EXPECT_EQ(f.t.engine.prefs.GetInt(ReducedMotion::CALM, -1), 0);
    f.level->Tilt({-0.5f, 0.0f});
    f.t.Frames(1);
    // From -10 to 10 degrees in a single frame: no easing is left over from the calm state.
    EXPECT_FLOAT_EQ(f.level->ShownZDegrees(), 10.0f) << "full motion follows the drag at once";
}
