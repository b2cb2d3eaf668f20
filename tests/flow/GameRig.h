// The whole game, headless: the shipped data, the null sound device,
// recorded haptics, a scripted finger and a throw-away data folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/GameAssembly.h"
#include "app/GameLook.h"
#include "app/assets/GameAssets.h"
#include "ball/BallAutomaton.h"
#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "control/InputManager.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/CheckpointPool.h"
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

/// Members in this order: the services outlive the scene.
struct GameRig {
    TestEngine t;
    std::filesystem::path dataDir;
    Physics2D physics{t.engine};
    TouchInput touches;
    ScriptedFinger finger;
    std::unique_ptr<Audio> audio = Audio::CreateNull();
    RecordingHaptics haptics;
    GameAssets assets;
    std::unique_ptr<GameLook> look;
    std::unique_ptr<Scene> scene;
    Game game;

    // No event is cleared between rigs: a game torn down leaves its events by itself.
    /// The game assembled on the shipped data; `startLevel` > 0 starts there whatever the save says.
    explicit GameRig(int startLevel = 0) {
        dataDir = std::filesystem::temp_directory_path() /
                  ("ballgame-game-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        t.engine.paths.SetPersistentDataPath(dataDir);
        t.engine.prefs.Load(dataDir / "prefs.json", t.engine.log);
        AssetReport report;
        if (!LoadGameAssets(RepositoryAssets(), assets, report)) ADD_FAILURE() << report.ToString();
        assets.levels.database.SetRandom(t.engine.random);
        std::vector<std::string> clipErrors;
        audio->LoadClips(RepositoryAssets() / "sounds", clipErrors);
        touches.SetSource(&finger);
        t.engine.Register<TouchInput>(&touches);
        t.engine.Register<Audio>(audio.get());
        t.engine.Register<Haptics>(&haptics);
        scene = std::make_unique<Scene>(t.engine);
        scene->AddSystem(touches);
        scene->AddSystem(physics);
        scene->AddSystem(*audio);
        look = std::make_unique<GameLook>(assets);
        GameOptions options;
        options.serviceStartUp = false;
        options.startLevel = startLevel;
        game = AssembleGame(*scene, assets, *look, options);
    }
    ~GameRig() {
        scene.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) scene->RunFrame(TestEngine::kFrame);
    }
    /// Carries the ball past the finish line.
    void WinLevel() {
        const LevelSetting& s = assets.levels.settings;
        const auto sections = static_cast<float>(game.field.level.GetCheckpointPool().PooledCount());
        const float finish = static_cast<float>(s.EdgesHeight()) + sections * static_cast<float>(s.SectionHeight() + 1);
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
