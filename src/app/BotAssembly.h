// BotAssembly: the bot player put into the scene with its eyes on the game
// and its hand on a generated finger (the engine's touch input must read
// that finger).
//
//     Game game = AssembleGame(scene, assets, look);
//     Bot& bot = AssembleBot(scene, game, assets, finger, 0.8f);
#pragma once

class Bot;
class GeneratedTouchSource;
class Scene;
struct Game;
struct GameAssets;

/// Creates the bot after the game; before or after the scene starts.
Bot& AssembleBot(Scene& scene, const Game& game, const GameAssets& assets, GeneratedTouchSource& finger,
                 float strength);
