// ReportAssembly: the run report put into the scene and wired to the game.
//
// The report's object is made before the game's, so it hears each event
// before the game reacts to it; it is wired once the game is assembled.
//
//     RunReport& report = CreateRunReport(scene);
//     Game game = AssembleGame(scene, assets, look);
//     WireRunReport(report, writer, game, assets, everyFrames);
#pragma once

class JsonLineWriter;
class RunReport;
class Scene;
struct Game;
struct GameAssets;

/// Creates the report's object; call before AssembleGame, before the scene starts.
RunReport& CreateRunReport(Scene& scene);
/// Gives the report its output and the game parts it listens to; before the scene starts.
void WireRunReport(RunReport& report, JsonLineWriter& out, const Game& game, const GameAssets& assets,
                   long sampleEveryFrames);
