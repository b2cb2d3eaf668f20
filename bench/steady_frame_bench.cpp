// One steady frame of play on the largest level: touch, physics, the ball
// tracker, steering and tilt, the camera — everything but drawing — beside a
// bare Box2D world stepping the same bodies in the same run, so the figure
// reads as "how much the game adds to the physics it cannot do without".
//
// The bare world is the floor: it is a copy of the game's own world after the
// level is built (every block, checkpoint sensor, border and the floor, with
// their shapes, flags and materials, paired by the game's own contact rule),
// with every static shape on one static body, as a hand-written Box2D game
// would hold them; before each of its steps its ball
// gets the gravity and damping the game's steering gave the game's ball in
// that frame, so both balls climb, bounce and touch alike (the contact
// counts show it). Box2D's own time inside the game frame is shown too.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/GameLook.h"
#include "app/Playfield.h"
#include "app/assets/GameAssets.h"
#include "ball/Ball.h"
#include "ball/IBallAutomaton.h"
#include "control/IFireStateQuery.h"
#include "control/GameController.h"
#include "control/GravityController.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/ReplayTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"
#include "support/PlainBallAutomaton.h"
#include "support/PlayfieldRig.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;


/// A drag up and to the right, then a long sway left and right while held,
/// so the ball keeps moving, bouncing and tilting the level.
std::string SwayingDrag() {
    std::ostringstream text;
    text << "screen 540 960\n1 began 270 200\n";
    for (int f = 2; f <= 20; ++f) text << f << " moved 270 " << 200 + (f - 1) * 15 << "\n";
    for (int f = 21; f <= 100000; f += 5) {
        const int x = 270 + static_cast<int>(120.0 * std::sin(f * 0.01));
        text << f << " moved " << x << " 485\n";
    }
    return text.str();
}

struct Game {
    Engine engine;
    PlayfieldRig rig{engine};
    Playfield& field = rig.field;
    PlainBallAutomaton automaton;
    std::vector<const Section*> sections;

    bool Load(std::string& error) {
        engine.clock.SetFixedFrameDelta(FRAME);
        engine.random.Seed(7);
        if (!rig.Open(SwayingDrag(), automaton, error)) return false;
        rig.scene->Start();
        sections = rig.LargestLevel();
        rig.StartLevel(sections);
        for (int i = 0; i < 120; ++i) rig.scene->RunFrame(FRAME);  // past the start: steady play
        return true;
    }

    int BlockCount() const {
        return static_cast<int>(field.level.NeutralBlockPool().PooledCount() + field.level.DeathBlockPool().PooledCount());
    }
};

/// Contacts whose shapes touch now.
int TouchingContacts(const b2World& world) {
    int touching = 0;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
    return touching;
}

/// Which copied fixtures may touch: what the game's own world says of the
/// fixtures they copy (its colliders' contact layers), so both worlds pair alike.
struct SameFilter final : b2ContactFilter {
    b2ContactFilter* game = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return game->ShouldCollide(reinterpret_cast<b2Fixture*>(a->GetUserData().pointer),
                                   reinterpret_cast<b2Fixture*>(b->GetUserData().pointer));
    }
};

/// A circle or polygon `shape` placed by `xf` into world coordinates, for a body at the origin.
void PlaceInWorld(const b2Shape& shape, const b2Transform& xf, b2CircleShape& circle, b2PolygonShape& polygon) {
    if (shape.GetType() == b2Shape::e_circle) {
        circle = static_cast<const b2CircleShape&>(shape);
        circle.m_p = b2Mul(xf, circle.m_p);
        return;
    }
    polygon = static_cast<const b2PolygonShape&>(shape);
    for (int i = 0; i < polygon.m_count; ++i) {
        polygon.m_vertices[i] = b2Mul(xf, polygon.m_vertices[i]);
        polygon.m_normals[i] = b2Mul(xf.q, polygon.m_normals[i]);
    }
    polygon.m_centroid = b2Mul(xf, polygon.m_centroid);
}

/// A copy of the game's b2World on one static body, stepped with the gravity and damping the game sets.
struct BareWorld {
    b2World world{b2Vec2(0.0f, 0.0f)};
    SameFilter filter;
    const b2Body* gameBall = nullptr;
    b2Body* ball = nullptr;

    explicit BareWorld(const Game& game) {
        const auto& source = *static_cast<const b2World*>(game.rig.physics.NativeWorld());
        filter.game = source.GetContactManager().m_contactFilter;
        world.SetContactFilter(&filter);
        gameBall = static_cast<const b2Body*>(game.field.ballBody->NativeBody());
        b2BodyDef still;
        b2Body* statics = world.CreateBody(&still);
        auto copyFixture = [](b2Body* into, const b2Fixture* f, const b2Shape* shape) {
            b2FixtureDef fixture;
            fixture.shape = shape;
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            fixture.userData.pointer = reinterpret_cast<uintptr_t>(f);
            into->CreateFixture(&fixture);
        };
        auto merged = [](const b2Body* b, const b2Fixture* f) {
            return b->GetType() == b2_staticBody && b->IsEnabled() &&
                   (f->GetType() == b2Shape::e_circle || f->GetType() == b2Shape::e_polygon);
        };
        for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
            bool allMerged = true;
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                if (!merged(b, f)) {
                    allMerged = false;
                    continue;
                }
                b2CircleShape circle;
                b2PolygonShape polygon;
                PlaceInWorld(*f->GetShape(), b->GetTransform(), circle, polygon);
                copyFixture(statics, f, f->GetType() == b2Shape::e_circle ? static_cast<b2Shape*>(&circle)
                                                                           : static_cast<b2Shape*>(&polygon));
            }
            if (allMerged && b->GetType() == b2_staticBody) continue;
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.gravityScale = b->GetGravityScale();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.awake = b->IsAwake();
            def.enabled = b->IsEnabled();
            b2Body* copy = world.CreateBody(&def);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                if (merged(b, f)) continue;  // already on the one static body
                copyFixture(copy, f, f->GetShape());
            }
            if (b == gameBall) ball = copy;
        }
        world.SetGravity(source.GetGravity());
    }
    /// One step with the steering the game's ball has now.
    void Step(const Game& game) {
        const glm::vec2 g = game.rig.physics.Gravity();
        world.SetGravity(b2Vec2(g.x, g.y));
        ball->SetLinearDamping(gameBall->GetLinearDamping());
        ball->SetGravityScale(gameBall->GetGravityScale());
        ball->SetAwake(true);
        world.Step(FRAME, 8, 3);
    }
};

void BM_SteadyFrameOnTheLargestLevel(benchmark::State& state) {
    Game game;
    std::string error;
    if (!game.Load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    BareWorld bare(game);
    const b2World& gameWorld = *static_cast<const b2World*>(game.rig.physics.NativeWorld());
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0.0, bareSeconds = 0.0;
    const double box2dBefore = game.rig.physics.WorldStepSeconds();
    std::size_t allocations = 0;
    long gameContacts = 0, bareContacts = 0, steps = 0;
    for (auto _ : state) {
        const long stepsBefore = game.rig.physics.StepCount();
        const auto a = Clock::now();
        {
            alloc_count::Scope scope;
            game.rig.scene->RunFrame(FRAME);
            allocations += scope.Count();
        }
        const auto b = Clock::now();
        // As many steps as the game took, each with the game's steering of this frame.
        const long taken = game.rig.physics.StepCount() - stepsBefore;
        for (long i = 0; i < taken; ++i) bare.Step(game);
        const auto c = Clock::now();
        steps += taken;
        gameContacts += TouchingContacts(gameWorld);
        bareContacts += TouchingContacts(bare.world);
        const double frame = std::chrono::duration<double>(b - a).count();
        gameSeconds += frame;
        bareSeconds += std::chrono::duration<double>(c - b).count();
        state.SetIterationTime(frame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["blocks"] = game.BlockCount();
    state.counters["bodies"] = gameWorld.GetBodyCount();
    state.counters["bare_bodies"] = bare.world.GetBodyCount();
    state.counters["steps_per_frame"] = static_cast<double>(steps) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["game_contacts_per_frame"] = static_cast<double>(gameContacts) / n;
    state.counters["bare_contacts_per_frame"] = static_cast<double>(bareContacts) / n;
    state.counters["bare_box2d_us"] = bareSeconds / n * 1e6;
    state.counters["game_frame_us"] = gameSeconds / n * 1e6;
    state.counters["box2d_in_game_frame_us"] = (game.rig.physics.WorldStepSeconds() - box2dBefore) / n * 1e6;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0.0;
}
BENCHMARK(BM_SteadyFrameOnTheLargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
}  // namespace

BENCHMARK_MAIN();
