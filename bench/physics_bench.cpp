// Physics step benchmarks: the same ball and ~500 static unit blocks of a
// large level, stepped in a bare Box2D world and through Physics2D with its
// components, transform sync and contact delivery.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"

namespace {
constexpr float STEP = 1.0f / 60.0f;
constexpr int WIDTH = 21;   // cells across, walls included
constexpr int HEIGHT = 80;  // cells up

/// The level's block cells: walls, floor, ceiling, and a shelf every fourth
/// row with a two-cell gap that moves from row to row.
std::vector<b2Vec2> LevelCells() {
    std::vector<b2Vec2> cells;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool wall = x == 0 || x == WIDTH - 1 || y == 0 || y == HEIGHT - 1;
            // The remainder runs from 0 to 16, so the gap starts at 1 to 17 and its second cell is
            // at most 18, clear of the walls at x = 0 and x = 20. Row 4 gives 28 % 17 = 11, which
            // opens cells 12 and 13; row 8 gives 56 % 17 = 5, which opens 6 and 7.
            const int gap = 1 + (y * 7) % (WIDTH - 4);
            const bool shelf = y % 4 == 0 && x != gap && x != gap + 1;
            // One test for both kinds adds a cell once even where a shelf meets a wall: 198 border
            // cells and 19 shelves of 17 make 521.
            if (wall || shelf) cells.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    }
    return cells;
}

// Between the floor at y = 0 and the first shelf at y = 4, so the ball starts clear of the blocks.
const b2Vec2 BALL_START(10.0f, 2.0f);
const b2Vec2 BALL_VELOCITY(7.0f, 13.0f);

/// A trigger ball passes through the walls: it starts over once it is out.
bool OutOfLevel(b2Vec2 p) {
    // The limits are for the ball's centre. A solid ball of radius 0.4 against the left wall,
    // whose face is at x = 0.5, has its centre at 0.9 and would count as out, so callers ask this
    // only for a trigger ball.
    return p.x < 1.0f || p.x > WIDTH - 2.0f || p.y < 1.0f || p.y > HEIGHT - 2.0f;
}

// --- (a) a bare Box2D world

void BM_BareWorldStep(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (const b2Vec2& cell : LevelCells()) {
        b2BodyDef def;
        def.position = cell;
        // CreateFixture clones the shape, so one box serves every cell; a b2BodyDef left as it is
        // makes a static body.
        world.CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position = BALL_START;
    ballDef.linearVelocity = BALL_VELOCITY;
    b2Body* ball = world.CreateBody(&ballDef);
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.restitution = 0.9f;
    // A sensor overlaps without any collision response, so only gravity bends its path.
    fixture.isSensor = state.range(0) != 0;
    ball->CreateFixture(&fixture);
    // One simulated second before the count opens keeps the building and first steps out of it. A
    // trigger ball drifts from x = 10 to 17 meanwhile, still inside.
    for (int i = 0; i < 60; ++i) world.Step(STEP, 8, 3);

    alloc_count::Scope allocations;
    for (auto _ : state) {
        world.Step(STEP, 8, 3);
        benchmark::DoNotOptimize(ball->GetPosition());
        // From BALL_START a trigger ball passes x = 19 on its 78th step, 9 units at 7 per second.
        // Velocity is put back as well as position, or each round would begin with the speed
        // gained in the last.
        if (fixture.isSensor && OutOfLevel(ball->GetPosition())) {
            ball->SetTransform(BALL_START, 0.0f);
            ball->SetLinearVelocity(BALL_VELOCITY);
        }
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareWorldStep)->Arg(0)->Arg(1)->ArgName("triggerBall");

// --- (b) the same through Physics2D and the components

struct CountContacts : Component {
    // Enter and stay both add one, so a contact that lasts is counted again as it goes on.
    long contacts = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
    void OnCollisionStay2D(const Collision2D&) override { ++contacts; }
    void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
    void OnTriggerStay2D(Collider2D&) override { ++contacts; }
};

// Builds the cells and ball of the bare world from scene objects, and leaves them started and
// warmed up. The scene owns the objects; ball and counter only point into it.
struct ComponentLevel {
    Engine engine;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(engine);
    Physics2D physics{engine};
    Rigidbody2D* ball = nullptr;
    CountContacts* counter = nullptr;

    explicit ComponentLevel(bool triggerBall) {
        engine.clock.SetFixedFrameDelta(STEP);
        scene->AddSystem(physics);
        for (const b2Vec2& cell : LevelCells()) {
            GameObject& block = scene->CreateObject("block");
            block.GetTransform().SetPosition({cell.x, cell.y, 0.0f});
            block.SetLayer(Layers::Level);
            block.SetTag("NeutralBlock");
            block.AddComponent<BoxCollider2D>();
        }
        GameObject& o = scene->CreateObject("ball");
        o.GetTransform().SetPosition({BALL_START.x, BALL_START.y, 0.0f});
        o.SetLayer(Layers::Ball);
        ball = &o.AddComponent<Rigidbody2D>();
        ball->SetVelocity({BALL_VELOCITY.x, BALL_VELOCITY.y});
        auto& c = o.AddComponent<CircleCollider2D>();
        c.SetRadius(0.4f);
        c.SetBounciness(0.9f);
        c.SetTrigger(triggerBall);
        counter = &o.AddComponent<CountContacts>();
        scene->Start();
        // Matches the bare world's warm-up, and calls physics directly so that no other part of a
        // frame runs.
        for (int i = 0; i < 60; ++i) physics.Step(*scene, STEP);
    }
    // Members die in reverse order, which would take physics before the scene that was given it.
    // Resetting the scene here lets it go while physics still exists.
    ~ComponentLevel() { scene.reset(); }
};

void BM_Physics2DStep(benchmark::State& state) {
    const bool trigger = state.range(0) != 0;
    ComponentLevel level(trigger);
    alloc_count::Scope allocations;
    for (auto _ : state) {
        level.physics.Step(*level.scene, STEP);
        benchmark::DoNotOptimize(level.ball->Position());
        const glm::vec2 p = level.ball->Position();
        if (trigger && OutOfLevel(b2Vec2(p.x, p.y))) {
            level.ball->SetPosition({BALL_START.x, BALL_START.y});
            level.ball->SetVelocity({BALL_VELOCITY.x, BALL_VELOCITY.y});
        }
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    state.counters["colliders"] = level.physics.ColliderCount();
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(level.counter->contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Physics2DStep)->Arg(0)->Arg(1)->ArgName("triggerBall");

/// A whole headless frame of a scene that holds only the level and the ball.
void BM_Physics2DSceneFrame(benchmark::State& state) {
    // The ball is solid and the walls hold it, so the loop needs no restart.
    ComponentLevel level(false);
    alloc_count::Scope allocations;
    for (auto _ : state) level.scene->RunFrame(STEP);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Physics2DSceneFrame);
}  // namespace

BENCHMARK_MAIN();
