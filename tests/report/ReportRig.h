// The whole game headless with the run report listening (made first, as the
// program makes it) and a generated finger; the report goes to a temp file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameAssembly.h"
#include "app/GameLook.h"
#include "app/ReportAssembly.h"
#include "app/assets/GameAssets.h"
#include "flow/GameRig.h"
#include "level/Block.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/input/GeneratedTouchSource.h"
#include "report/JsonLineWriter.h"
#include "report/RunReport.h"

struct ReportRig {
    TestEngine t;
    std::filesystem::path dataDir;
    Physics2D physics{t.engine};
    TouchInput touches;
    GeneratedTouchSource finger;
    std::unique_ptr<Audio> audio = Audio::CreateNull();
    RecordingHaptics haptics;
    GameAssets assets;
    std::unique_ptr<GameLook> look;
    JsonLineWriter out;
    std::unique_ptr<Scene> scene;
    RunReport* report = nullptr;
    Game game;

    explicit ReportRig(long sampleEvery = 0) {
        dataDir = std::filesystem::temp_directory_path() /
                  ("ballgame-report-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        t.engine.paths.SetPersistentDataPath(dataDir);
        AssetReport problems;
        if (!LoadGameAssets(RepositoryAssets(), assets, problems)) ADD_FAILURE() << problems.ToString();
        assets.levels.database.SetRandom(t.engine.random);
        std::string error;
        if (!out.Open(ReportFile(), error)) ADD_FAILURE() << error;
        touches.SetSource(&finger);
        t.engine.Register<TouchInput>(&touches);
        t.engine.Register<Audio>(audio.get());
        t.engine.Register<Haptics>(&haptics);
        scene = std::make_unique<Scene>(t.engine);
        scene->AddSystem(touches);
        scene->AddSystem(physics);
        look = std::make_unique<GameLook>(assets);
        report = &CreateRunReport(*scene);
        GameOptions options;
        options.serviceStartUp = false;
        game = AssembleGame(*scene, assets, *look, options);
        WireRunReport(*report, out, game, assets, sampleEvery);
    }
    ~ReportRig() {
        scene.reset();
        out.Close();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    ReportRig(const ReportRig&) = delete;
    ReportRig& operator=(const ReportRig&) = delete;

    std::filesystem::path ReportFile() const { return dataDir / "report.jsonl"; }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) scene->RunFrame(TestEngine::kFrame);
    }
    /// Runs frames until the "tap to play" card is whole and takes the start tap (it fades in first).
    void WaitForStartCard(int maxFrames = 120) {
        auto takes = [this] {
            GameObject* card = game.ui.mainMenuWindow;
            return card && card->ActiveInHierarchy() && CanvasGroup::CombinedAcceptsInput(*card);
        };
        for (int i = 0; i < maxFrames && !takes(); ++i) Frames(1);
        EXPECT_TRUE(takes()) << "the start card never took taps";
    }
    /// Every line written so far.
    std::vector<nlohmann::json> Lines() {
        out.Flush();
        std::vector<nlohmann::json> lines;
        std::ifstream in(ReportFile());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};
