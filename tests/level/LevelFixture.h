// A small real level for tests: a headless engine with physics, the assembled
// level objects with test looks, and a logic ball the tests move by hand.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelAssembly.h"
#include "ball/BallTracker.h"
#include "level/LevelBuilder.h"
#include "level/LevelSetting.h"
#include "level/Section.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Material.h"
#include "support/TestEngine.h"

/// Test looks: plain numbers that make placements easy to check.
inline LevelLook TestLook(std::vector<std::unique_ptr<Material>>& materials) {
    LevelLook look;
    // Each call appends to the caller's vector and hands back a raw pointer. The vector holds
    // unique_ptrs, so these pointers stay valid when it grows; it has to outlive every use of the
    // returned look.
    auto make = [&materials](const char* name) {
        materials.push_back(std::make_unique<Material>(Shading::Lit, name));
        return materials.back().get();
    };
    look.materials.neutralBlock = make("neutral");
    look.materials.deathBlock = make("death");
    look.materials.border = make("border");
    look.materials.floor = make("floor");
    look.materials.finishArch = make("arch");
    look.materials.unlockedStrip = make("unlocked");
    look.materials.lockedStrip = make("locked");
    look.materials.yellowLights = make("yellow");
    look.materials.greenLights = make("green");
    look.materials.barrier = make("barrier");
    for (LevelLook::BlockLook* block : {&look.neutralBlock, &look.deathBlock}) {
        block->yPos = 0.25f;
        block->splatHeight = -0.74f;
    }
    look.checkpoint.colliderThickness = 0.2f;
    look.checkpoint.stripHeight = -0.49f;
    look.checkpoint.lightSize = 0.3f;
    look.checkpoint.lightHeight = 0.15f;
    // Each half starts at its outer edge with zero width and ends 2.5 wide, centred at 1.25 from
    // the middle. The left one then spans x from -2.5 to 0 and the right one 0 to 2.5, so they
    // meet at the centre and together cover the default level's 5 columns.
    look.barrier.leftStartingPos = {-2.5f, 0.0f, 0.0f};
    look.barrier.rightStartingPos = {2.5f, 0.0f, 0.0f};
    look.barrier.leftTargetPos = {-1.25f, 0.0f, 0.0f};
    look.barrier.rightTargetPos = {1.25f, 0.0f, 0.0f};
    look.barrier.leftStartingScale = look.barrier.rightStartingScale = {0.0f, 0.5f, 0.2f};
    look.barrier.leftTargetScale = look.barrier.rightTargetScale = {2.5f, 0.5f, 0.2f};
    look.barrier.duration = 0.5f;
    look.barrier.filter = Curve::Linear();
    look.lifter.liftDelay = 0.25f;
    look.lifter.startingPos = {0.0f, -0.3f, 0.0f};
    look.lifter.maxPos = {0.0f, 0.2f, 0.0f};
    look.lifter.duration = 0.5f;
    look.lifter.filter = Curve::Linear();
    look.floorZTiling = 4.0f;
    look.archThickness = 0.4f;
    return look;
}

/// Members in this order so the scene goes first and the physics world after it.
struct LevelFixture {
    static constexpr float FRAME = TestEngine::kFrame;

    // Declared first, so it is built first and destroyed last: the physics world and the scene
    // below are both constructed with a reference to it.
    Engine engine;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    Physics2D physics{engine};
    // Owns what the raw pointers in the test look point to. It stands before the scene so that the
    // materials outlive the scene and its objects.
    std::vector<std::unique_ptr<Material>> materials;
    Scene scene{engine};
    LevelSetting settings;
    // Not owned here: the constructor points it at an object created by the scene, so it is valid
    // only as long as the scene keeps that object.
    GameObject* ball = nullptr;
    LevelObjects level;

    /// w, h, e and the most sections a level may have.
    explicit LevelFixture(LevelSetting levelSettings = LevelSetting(5, 4, 3, 4)) : settings(levelSettings) {
        // The fixed time step and the seed are set before anything is assembled, so every fixture
        // starts from the same clock and random state.
        engine.clock.SetFixedFrameDelta(FRAME);
        engine.random.Seed(1234);
        // Only errors and warnings are kept, each in its own list, so a test can check either one;
        // lines of other levels are dropped.
        engine.log.SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
        // Physics is registered with the engine and added to the scene before the level is
        // assembled, and the scene starts only once the ball and the level objects exist.
        engine.Register<Physics2D>(&physics);
        scene.AddSystem(physics);
        ball = &scene.CreateObject("LogicBall");
        level = AssembleLevel(scene, settings, TestLook(materials), &ball->GetTransform());
        scene.Start();
    }
    // A copy would go wrong: the log sink holds this object's address, and the physics world and
    // the scene refer to its own engine.
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    void Frames(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.RunFrame(FRAME);
    }
    void Build(const std::vector<const Section*>& sections) { level.builder->BuildLevel(sections); }
    // This sets the position outright and runs no frame, so per-frame code sees the move only
    // after a call to Frames.
    void MoveBall(float y) { ball->GetTransform().SetPosition({0.0f, y, 0.0f}); }
};
