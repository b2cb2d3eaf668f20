// The whole game, headless, built by the program's own host: the shipped
// data, the null sound device, recorded haptics, a scripted finger (or the
// bot's) and a throw-away data folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/GameAssembly.h"
#include "app/GameHost.h"
#include "app/GameLook.h"
#include "app/assets/GameAssets.h"
#include "ball/BallAutomaton.h"
#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "control/InputManager.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/CheckpointPool.h"
#include "level/LevelGeometry.h"
#include "level/LevelBuilder.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/input/TouchInput.h"
#include "platform/input/TouchSource.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/PlayerDataManager.h"
#include "support/RepositoryAssets.h"
#include "support/TestEngine.h"
#include "support/TestTempPath.h"

/// A finger the test moves by hand: Down, Move, Up, one step per frame.
class ScriptedFinger : public TouchSource {
public:
    void Down(glm::vec2 p) { Set(TouchPhase::Began, p); }
    void Move(glm::vec2 p) { Set(TouchPhase::Moved, p); }
    void Up() { Set(TouchPhase::Ended, m_touch.position); }
    int Poll(long, std::span<Touch> out) override {
        if (!m_down && !m_pending) return 0;
        out[0] = m_touch;
        if (m_touch.phase == TouchPhase::Ended) m_down = false;
        m_touch.phase = TouchPhase::Stationary;
        m_pending = false;
        return 1;
    }

private:
    void Set(TouchPhase phase, glm::vec2 p) {
        m_touch.phase = phase;
        m_touch.position = p;
        m_down = phase != TouchPhase::Ended;
        m_pending = true;
    }
    Touch m_touch;
    bool m_down = false;
    bool m_pending = false;
};

/// The game as the program's host builds it headless, on a throw-away data folder.
/// Members in this order: the host's services outlive the scene.
struct GameRig {
    TestEngine t;
    std::filesystem::path dataDir;
    ScriptedFinger finger;
    GameHost host;
    GameAssets& assets;
    Game& game;
    Scene* scene = nullptr;
    GameLook* look = nullptr;

    // No event is cleared between rigs: a game torn down leaves its events by itself.
    /// The game assembled on the shipped data; `startLevel` > 0 starts there whatever the save says.
    explicit GameRig(int startLevel = 0) : GameRig(HostOptions{.startLevel = startLevel}) {}
    /// The game assembled with these options (the data folder, the finger and the services are the rig's).
    explicit GameRig(HostOptions options)
        : dataDir(FreshDataDir()), host(t.engine, WithRig(options, dataDir, finger)), assets(host.Assets()),
          game(host.GetGame()) {
        std::string error;
        if (!host.Open(error)) ADD_FAILURE() << error;
        AssetReport report;
        if (!host.LoadAssets(report) || !host.LoadSounds(report)) ADD_FAILURE() << report.ToString();
        host.Assemble();
        scene = &host.GetScene();
        look = &host.Look();
    }
    ~GameRig() {
        host.DropScene();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    static std::filesystem::path FreshDataDir() {
        const auto dir = TestTempPath("ballgame-game");
        std::filesystem::remove_all(dir);
        return dir;
    }
    static HostOptions WithRig(HostOptions options, const std::filesystem::path& dir, ScriptedFinger& finger) {
        options.dataDir = dir;
        if (options.assetsDir.empty()) options.assetsDir = RepositoryAssets();
        options.display = DisplayMode::Headless;
        options.services = false;
        if (!options.bot) options.finger = &finger;
        return options;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) scene->RunFrame(TestEngine::kFrame);
    }
    /// Carries the ball past the finish line.
    void WinLevel() {
        const auto sections = static_cast<int>(game.field.level.GetCheckpointPool().PooledCount());
        const float finish = LevelGeometry(assets.levels.settings).FinishLineY(sections);
        game.field.ballBody->SetPosition({0.0f, finish + 3.0f});
        game.field.ballBody->SetVelocity({0.0f, 0.0f});
        Frames(2);
    }
    /// The ball touches a death block while plain.
    void LoseLevel() {
        Block* block = *game.field.level.NeutralBlockPool().begin();
        game.ballAutomaton->CollideWithDeathBlock(block->GetGameObject());
        Frames(1);
    }
    /// The "tap to play" card is on and whole: it takes the start tap.
    bool StartCardTakesTaps() const {
        GameObject* card = game.ui.mainMenuWindow;
        return card && card->ActiveInHierarchy() && CanvasGroup::CombinedAcceptsInput(*card);
    }
    /// Runs frames until the card takes the start tap (it fades in first), at most `maxFrames`.
    void WaitForStartCard(int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !StartCardTakesTaps(); ++i) Frames(1);
        EXPECT_TRUE(StartCardTakesTaps()) << "the start card never took taps";
    }
    /// A tap in the middle of the screen: the touch controls take any touch in the input area.
    void Tap() {
        finger.Down({270.0f, 400.0f});
        Frames(1);
        finger.Up();
        Frames(1);
    }
};
