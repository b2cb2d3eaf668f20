// ReportAssembly: the run report's object and its wiring.
#include "app/ReportAssembly.h"

#include "app/GameAssembly.h"
#include "app/assets/GameAssets.h"
#include "ball/BallAutomaton.h"
#include "ball/DeadState.h"
#include "ball/FireState.h"
#include "ball/InitialState.h"
#include "ball/SmokeState.h"
#include "ball/VictoryState.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"
#include "report/RunReport.h"

RunReport& CreateRunReport(Scene& scene) { return scene.CreateObject("RunReport").AddComponent<RunReport>(); }

// Only collects addresses and hands them over in one SetSources call; nothing here starts the
// report or the game. `out` and the settings inside `assets` are passed by address, so both must
// stay alive and in place for as long as the report uses them.
void WireRunReport(RunReport& report, JsonLineWriter& out, const Game& game, const GameAssets& assets,
                   long sampleEveryFrames) {
    RunReport::Sources s;
    s.out = &out;
    s.manager = game.manager;
    s.preGame = game.preGame;
    s.playing = game.playing;
    s.won = game.won;
    s.lost = game.lost;
    s.ballAutomaton = game.ballAutomaton;
    s.initial = game.initialState;
    s.smoke = game.smokeState;
    s.fire = game.fireState;
    s.victory = game.victoryState;
    s.dead = game.deadState;
    s.playerData = game.playerData;
    s.collision = game.field.collision;
    s.tracker = game.field.level.tracker;
    s.builder = game.field.level.builder;
    s.settings = &assets.levels.settings;
    s.ballBody = game.field.ballBody;
    // The physics world is not part of `game`, so it is fetched from the engine, which the report
    // reaches through the scene object CreateRunReport gave it.
    s.physics = report.GetEngine().Get<Physics2D>();
    report.SetSources(s);
    report.SetSampleEvery(sampleEveryFrames);
}
