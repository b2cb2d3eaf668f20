// PlayfieldRig: the playfield on the shipped data, headless on the program's
// host, with its touches replayed from text and a stand-in ball automaton;
// shared by the playfield tests and the steady-frame benchmark.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameHost.h"
#include "app/GameLook.h"
#include "app/Playfield.h"
#include "app/assets/GameAssets.h"
#include "ball/Ball.h"
#include "ball/IBallAutomaton.h"
#include "control/IFireStateQuery.h"
#include "control/GameController.h"
#include "control/GravityController.h"
#include "level/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/ReplayTouchSource.h"
#include "support/RepositoryAssets.h"

/// The platform and the data come from the program's host; the rig stops
/// before the game, since it brings a stand-in automaton of its own.
/// Members in this order: the host (and its scene) goes before the replay it reads.
struct PlayfieldRig {
    // The data folder is one that is never made: the switches load as their defaults, and
    // nothing of the player's own folder is read.
    explicit PlayfieldRig(Engine& e)
        : engine(e),
          host(e, HostOptions{.dataDir = std::filesystem::temp_directory_path() / "ballgame-playfield-rig-no-data",
                              .assetsDir = RepositoryAssets(),
                              .finger = &replay,
                              .services = false}) {}

    Engine& engine;
    ReplayTouchSource replay;
    GameHost host;
    Physics2D& physics = host.Physics();
    GameAssets& assets = host.Assets();
    Scene* scene = nullptr;
    std::unique_ptr<GameLook> look;  // goes after the scene: DropScene runs first
    Playfield field;

    /// Loads the data and the replay and assembles the playfield with
    /// `automaton` wired; false with the reason in `error`.
    template <typename Automaton>
    bool Open(std::string_view replayText, Automaton& automaton, std::string& error) {
        AssetReport report;
        if (!host.LoadAssets(report)) {
            error = report.ToString();
            return false;
        }
        if (!replay.Parse(replayText, "rig.replay", error)) return false;
        replay.ApplyScreen(engine.screen);
        if (!host.Open(error)) return false;
        scene = &host.NewScene();
        look = std::make_unique<GameLook>(assets);
        scene->BeginBuild();  // the automaton is wired before the ball wakes
        field = AssemblePlayfield(*scene, assets, *look);
        field.ball->SetBallAutomaton(&automaton);
        field.gravity->SetBallAutomaton(&automaton);
        scene->EndBuild();
        return true;
    }
    /// Drops the scene; the services stay.
    void DropScene() {
        host.DropScene();
        scene = nullptr;
    }
    ~PlayfieldRig() { DropScene(); }
    PlayfieldRig(const PlayfieldRig&) = delete;
    PlayfieldRig& operator=(const PlayfieldRig&) = delete;

    /// The largest level of the loaded data: as many sections as a level
    /// may have, drawn from the normal pool, the densest first.
    std::vector<const Section*> LargestLevel() const {
        std::vector<const Section*> pool;
        for (const Section& s : assets.levels.database.NormalSections()) pool.push_back(&s);
        std::sort(pool.begin(), pool.end(), [](const Section* a, const Section* b) {
            return a->NeutralBlocks.size() + a->DeathBlocks.size() > b->NeutralBlocks.size() + b->DeathBlocks.size();
        });
        std::vector<const Section*> sections;
        for (int i = 0; i < assets.levels.settings.MaxSectionCount(); ++i)
            sections.push_back(pool[static_cast<std::size_t>(i) % pool.size()]);
        return sections;
    }
    /// What a level start does: ball at the start, level built, steering on.
    void StartLevel(std::span<const Section* const> sections) {
        field.ball->ResetBall();
        field.level.builder->BuildLevel(sections);
        field.gameController->Restart();
        field.gameController->Enable();
    }
};
