// The whole game headless, built by the program's own host, with the run
// report listening and a generated finger; the report goes to a temp file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameAssembly.h"
#include "app/GameHost.h"
#include "app/assets/GameAssets.h"
#include "flow/GameRig.h"
#include "level/Block.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/input/GeneratedTouchSource.h"
#include "report/JsonLineWriter.h"
#include "report/RunReport.h"
#include "support/TestTempPath.h"

// Builds the game through GameHost, as the program does, and lets a test steer it with a generated
// finger and frames of fixed length. Whatever the run report writes goes to a file in a fresh
// folder, and Lines reads it back as JSON. The scene is assembled but not started: a test calls
// Start itself. Members are declared in dependency order, since the host receives the addresses of
// the finger and the writer and must be destroyed before them.
struct ReportRig {
    TestEngine t;
    std::filesystem::path dataDir;
    GeneratedTouchSource finger;
    JsonLineWriter out;
    GameHost host;
    GameAssets& assets;
    Game& game;
    Scene* scene = nullptr;
    RunReport* report = nullptr;

    explicit ReportRig(long sampleEvery = 0)
        : dataDir(FreshDataDir()),
          host(t.engine, HostOptions{.dataDir = dataDir,
                                     .assetsDir = RepositoryAssets(),
                                     .finger = &finger,
                                     .services = false,
                                     .report = &out,
                                     .reportEvery = sampleEvery}),
          assets(host.Assets()),
          game(host.GetGame()) {
        // ASSERT macros cannot be used in a constructor, so a failed step is recorded and the
        // construction goes on.
        std::string error;
        if (!out.Open(ReportFile(), error)) ADD_FAILURE() << error;
        if (!host.Open(error)) ADD_FAILURE() << error;
        AssetReport problems;
        if (!host.LoadAssets(problems) || !host.LoadSounds(problems)) ADD_FAILURE() << problems.ToString();
        host.Assemble();
        scene = &host.GetScene();
        report = host.Report();
    }
    ~ReportRig() {
        // The scene goes first, while the report it may write to is still open; the file is closed
        // before its folder is removed.
        host.DropScene();
        out.Close();
        // Taking the error code keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    ReportRig(const ReportRig&) = delete;
    ReportRig& operator=(const ReportRig&) = delete;

    static std::filesystem::path FreshDataDir() {
        const auto dir = TestTempPath("ballgame-report");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
    std::filesystem::path ReportFile() const { return dataDir / "report.jsonl"; }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) scene->RunFrame(TestEngine::kFrame);
    }
    /// Runs frames until the "tap to play" card is whole and takes the start tap (it fades in first).
    void WaitForStartCard(int maxFrames = 120) {
        // Being active is not enough: during the fade the canvas groups above the card may still
        // refuse input.
        auto takes = [this] {
            GameObject* card = game.ui.mainMenuWindow;
            return card && card->ActiveInHierarchy() && CanvasGroup::CombinedAcceptsInput(*card);
        };
        for (int i = 0; i < maxFrames && !takes(); ++i) Frames(1);
        EXPECT_TRUE(takes()) << "the start card never took taps";
    }
    /// Every line written so far.
    std::vector<nlohmann::json> Lines() {
        // Without the flush, lines still in the writer's buffer would be missing from the file
        // read here.
        out.Flush();
        std::vector<nlohmann::json> lines;
        std::ifstream in(ReportFile());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};
