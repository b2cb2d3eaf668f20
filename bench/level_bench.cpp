// Level benchmarks: rebuilding the largest level of the shipped data from the
// pools with a frame of play between builds (as the game does: a level is
// never built twice without the world stepping in between), restarting a
// full level, and the tracker's frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/LevelAssembly.h"
#include "ball/BallTracker.h"
#include "level/LevelBuilder.h"
#include "level/LevelSetting.h"
#include "level/Section.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"
#include "support/AllocationCounter.h"
#include "support/PlainBallAutomaton.h"
#include "support/PlayfieldRig.h"

namespace {

// A full level as the game ships it: 12 sections of 11 x 12 cells, 40 blocks each.
struct BigLevel {
    Engine engine;
    Physics2D physics{engine};
    Scene scene{engine};
    LevelSetting settings{11, 12, 6, 12};
    std::vector<Section> sections;
    std::vector<const Section*> list;
    GameObject* ball = nullptr;
    LevelObjects level;

    BigLevel() {
        engine.log.SetMinimumLevel(LogLevel::Error);
        engine.clock.SetFixedFrameDelta(1.0f / 60.0f);
        engine.Register<Physics2D>(&physics);
        scene.AddSystem(physics);
        for (int k = 0; k < 12; ++k) {
            Section s;
            for (int i = 0; i < 40; ++i) {
                const Coordinate cell((i * 7 + k) % 11, (i * 5 + k) % 12);
                (i % 8 == 0 ? s.DeathBlocks : s.NeutralBlocks).push_back(cell);
            }
            sections.push_back(std::move(s));
        }
        for (const Section& s : sections) list.push_back(&s);
        LevelLook look;
        look.barrier.duration = 0.4f;
        look.lifter.duration = 0.5f;
        look.floorZTiling = 4.0f;
        ball = &scene.CreateObject("LogicBall");
        level = AssembleLevel(scene, settings, look, &ball->GetTransform());
        scene.Start();
        level.builder->BuildLevel(list);  // the pools grow to size once
    }
};


/// The playfield on the shipped data, and its largest level: as many
/// sections as a level may have, the densest first.
struct ShippedLevel {
    Engine engine;
    PlayfieldRig rig{engine};
    PlainBallAutomaton automaton;
    std::vector<const Section*> sections;

    bool Open(std::string& error) {
        engine.log.SetMinimumLevel(LogLevel::Error);
        engine.clock.SetFixedFrameDelta(1.0f / 60.0f);
        if (!rig.Open("screen 540 960\n", automaton, error)) return false;
        rig.scene->Start();
        sections = rig.LargestLevel();
        rig.StartLevel(sections);  // the pools grow to size once
        rig.scene->RunFrame(1.0f / 60.0f);
        return true;
    }
};

void BM_RebuildLargestShippedLevel(benchmark::State& state) {
    ShippedLevel level;
    std::string error;
    if (!level.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    LevelBuilder& builder = *level.rig.field.level.builder;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            alloc_count::Scope scope;
            builder.BuildLevel(level.sections);
            allocations += scope.Count();
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        level.rig.scene->RunFrame(1.0f / 60.0f);  // the game steps before it builds again
    }
    state.counters["allocs/build"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["colliders"] = level.rig.physics.ColliderCount();
}
BENCHMARK(BM_RebuildLargestShippedLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RestartFullLevel(benchmark::State& state) {
    BigLevel big;
    for (auto _ : state) big.level.builder->RestartLevel();
}
BENCHMARK(BM_RestartFullLevel)->Unit(benchmark::kMicrosecond);

void BM_TrackerFrame(benchmark::State& state) {
    BigLevel big;
    BallTracker& tracker = *big.level.tracker;
    std::size_t allocations = 0;
    float y = 3.0f;
    for (auto _ : state) {
        big.ball->GetTransform().SetPosition({0.0f, y, 0.0f});
        y = y > 6.9f ? 3.0f : y + 0.01f;  // the bottom zone, below the first checkpoint (6.5 + 0.501)
        alloc_count::Scope scope;
        tracker.Update();
        allocations += scope.Count();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrackerFrame);

}  // namespace

BENCHMARK_MAIN();
