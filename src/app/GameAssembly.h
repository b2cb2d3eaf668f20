// GameAssembly: the whole game put together in one scene — player data,
// feedback, themes, the playfield, the ball's fever automaton, the interface,
// the game flow and the service start-up — wired from the designer data.
//
// The creation order is the order of every hook and of every subscription,
// and so part of the rules: the player data comes before the ball, so it
// scores a checkpoint before the ball's fever reacts to it in every attempt.
//
//     GameLook look(assets);
//     Game game = AssembleGame(scene, assets, look);
//     scene.Start();   // the game manager builds the first level and rests in GameState
#pragma once

#include <memory>

#include "app/Playfield.h"
#include "ui/GameInterface.h"

struct GameAssets;
class AudioManager;
class BallAutomaton;
class ConfettiShooter;
class ReducedMotion;
class DeadState;
class DeveloperOverlaySwitch;
class FeedbackManager;
class FireState;
class GameLook;
class GameLostState;
class GameManager;
class GameState;
class GameWonState;
class InitialState;
class PlayerDataManager;
class PreGameState;
class SmokeState;
class ThemeManager;
class VictoryState;

struct Game {
    Game();
    Game(Game&&) noexcept;
    Game& operator=(Game&&) noexcept;
    ~Game();

    PlayerDataManager* playerData = nullptr;
    AudioManager* audioManager = nullptr;
    FeedbackManager* feedback = nullptr;
    std::unique_ptr<ThemeManager> themes;  // a data asset: owned here, not by the scene
    Playfield field;

    BallAutomaton* ballAutomaton = nullptr;
    InitialState* initialState = nullptr;
    SmokeState* smokeState = nullptr;
    FireState* fireState = nullptr;
    VictoryState* victoryState = nullptr;
    DeadState* deadState = nullptr;
    ConfettiShooter* confetti = nullptr;
    ReducedMotion* reducedMotion = nullptr;  // the motion switch and what it calms

    GameInterface ui;

    GameManager* manager = nullptr;
    PreGameState* preGame = nullptr;
    GameState* playing = nullptr;
    GameWonState* won = nullptr;
    GameLostState* lost = nullptr;

    DeveloperOverlaySwitch* overlays = nullptr;  // the debug label and the frame-time display
};

struct GameOptions {
    bool serviceStartUp = true;  // the SDKInitializer (needs the service clients attached to the scene)
    bool developerOverlays = false;  // the frame-time display and the debug label start shown (F2 toggles)
    int startLevel = 0;  // a designer's start level, whatever the save says (0: the save's)
};

/// Builds the game into `scene` before it starts. The engine must have
/// Physics2D and TouchInput registered; Audio, Haptics and a Renderer are used
/// when registered. `assets` and `look` must outlive the scene.
Game AssembleGame(Scene& scene, const GameAssets& assets, GameLook& look, const GameOptions& options = {});

class Audio;
/// Gives `manager` the clips the game plays, by name, as `audio` holds them now.
void WireGameClips(AudioManager& manager, const Audio& audio);
