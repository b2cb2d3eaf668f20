// Engine core benchmarks: the cost of a frame over many idle components and of
// raising an event, each with the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "support/AllocationCounter.h"

namespace {

// A component with every hook left empty: what the frame walks cost by themselves.
class Idle : public Component {};

// A component that reads the clock each frame, so the walk does something real.
class Ticker : public Component {
public:
    void Update() override { m_sum += GetEngine().clock.DeltaTime(); }
    float m_sum = 0.0f;
};

void BM_SceneFrame(benchmark::State& state, bool ticking) {
    Engine engine;
    engine.clock.SetFixedFrameDelta(1.0f / 60.0f);
    engine.log.SetMinimumLevel(LogLevel::Error);
    Scene scene(engine);
    const int count = static_cast<int>(state.range(0));
    // A hundred components on each object.
    for (int o = 0; o < count / 100; ++o) {
        GameObject& object = scene.CreateObject("object");
        for (int c = 0; c < 100; ++c) {
            if (ticking)
                object.AddComponent<Ticker>();
            else
                object.AddComponent<Idle>();
        }
    }
    scene.Start();
    scene.RunFrame(1.0f / 60.0f);  // the pending Start calls run once

    alloc_count::Scope allocations;
    for (auto _ : state) scene.RunFrame(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    state.counters["components"] = static_cast<double>(scene.Components().size());
}
BENCHMARK_CAPTURE(BM_SceneFrame, idle, false)->Arg(1000);
BENCHMARK_CAPTURE(BM_SceneFrame, ticking, true)->Arg(1000);

class Listener : public EventSubscriber {
public:
    void OnScore(int points) { m_total += points; }
    long m_total = 0;
};

void BM_EventRaise(benchmark::State& state) {
    Event<int> onScore;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& l : listeners) onScore.Subscribe<&Listener::OnScore>(&l);

    alloc_count::Scope allocations;
    int points = 0;
    for (auto _ : state) onScore.Raise(++points & 7);
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(listeners.data());
}
BENCHMARK(BM_EventRaise)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
