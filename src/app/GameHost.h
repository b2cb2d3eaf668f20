// GameHost: the one place the whole game is put together. It makes, in this
// order and from one options struct: the engine's seed and folders; the
// physics; the saved switches; the touch source; the display; the sound; the haptics and the device's wishes; the
// outside clients' stand-ins; then the designer data and the sound clips;
// then a scene with the platform's frame systems, the look, the optional run
// report (before the game, so it hears each event first), the game, and the
// optional bot (after it). Every run mode (the game, the live game, the
// section editor, the previews) and every test rig starts here.
//
//     GameHost host(engine, options);                       // the engine's seed and folders
//     if (!host.Open(error)) return 2;                      // the platform (or AddOpenSteps: the same as steps)
//     if (!host.LoadAssets(report) || !host.LoadSounds(report)) return 2;
//     Game& game = host.Assemble();                         // a new scene with the game in it
//     host.GetScene().Start();
//
// Members are declared in the order they are made, so they go in reverse:
// the scene first, the services it runs on after it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameAssembly.h"
#include "app/assets/GameAssets.h"
#include "platform/core/SystemPreferences.h"
#include "platform/desktop/Window.h"
#include "platform/input/GeneratedTouchSource.h"
#include "platform/input/LiveTouchSource.h"
#include "platform/input/ReplayTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/GeneratedSprites.h"

class AssetReport;
class Audio;
class Bot;
class DesktopServices;
class Display;
class Engine;
class GameLook;
class Haptics;
class JsonLineWriter;
class ReplayRecorder;
class RumbleMotor;
class RunReport;
class Scene;
class StartUpSteps;
class LevelDataLoad;
class Texture;
class TouchSource;

struct HostOptions {
    // --- the engine
    std::optional<std::uint64_t> seed{};  // the shared generator's seed (unset: as the engine has it)
    std::filesystem::path dataDir{};      // the persistent data folder (empty: the engine's)
    std::filesystem::path assetsDir{};    // the designer data (empty: the engine's)

    // --- the platform
    DisplayMode display = DisplayMode::Headless;
    WindowSettings window{};  // the window's title and size, when there is one
    // Where the touches come from, the first that applies: a finger the caller
    // drives, a replay file, the bot's finger, else the live fingers in a window
    // or offscreen and none headless.
    TouchSource* finger = nullptr;
    std::string replay{};
    bool bot = false;
    std::string record{};          // the touches written down as a replay (SaveRecording writes it)
    bool rumble = true;          // a window rumbles a game controller; otherwise haptics are only recorded
    bool services = true;        // the outside clients' stand-ins, started by the game's service start-up

    // --- the game
    int startLevel = 0;              // a designer's start level (0: the save's)
    bool developerOverlays = false;  // the debug label and the frame-time display start shown
    JsonLineWriter* report = nullptr;  // the run report writes here (nullptr: no report)
    long reportEvery = 0;              // the report samples the ball every N frames (0: never)
    float botStrength = 1.0f;          // with `bot`: 0..1
};

class GameHost {
public:
    /// Sets up `engine` as the options ask (the seed, the folders); `engine`
    /// must outlive the host.
    GameHost(Engine& engine, const HostOptions& options);
    /// The scene goes first, then the game's data, then the platform.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // --- the platform, once
    /// Loads the saved switches and opens every platform service the options ask
    /// for; false with the reason in `error` (a replay that cannot be read, no picture).
    bool Open(std::string& error);
    /// Open as steps, for a start-up that runs a step at a time (see
    /// StartUpSteps): the switches and the touch source, the display's steps,
    /// the sound device (in a window, silent until the runner's AfterFirstFrame
    /// opens it: a browser's audio context is one long call),
    /// the renderer checked, then the haptics and the outside clients' stand-ins.
    void AddOpenSteps(StartUpSteps& steps);
    /// What the next Assemble uses; changes take effect there.
    HostOptions& Options() { return m_options; }

    // --- the designer data
    /// Loads the data from the assets folder (before or after Open); false with every problem in `report`.
    bool LoadAssets(AssetReport& report);
    /// One part of LoadAssets, for a start-up that reads one at a time; false
    /// when it found problems (they are in `report`).
    bool LoadAssetPart(AssetPart part, AssetReport& report);
    /// A piece of LoadAssetPart, for a start-up that reads a part a piece a
    /// step: false while more remains; true once the part is read, with
    /// `loaded` as LoadAssetPart gives it. The page reads its levels in three
    /// (levels.json, the section grids, their checks); any other part is one piece.
    bool LoadAssetPiece(AssetPart part, AssetReport& report, bool& loaded);
    /// Loads the sound clips into the sound device; false with every problem in `report`.
    bool LoadSounds(AssetReport& report);
    /// Replaces the data the next Assemble builds from (its sections draw from the engine's generator).
    void SetAssets(GameAssets assets);
    GameAssets& Assets() { return m_assets; }
    const GameAssets& Assets() const { return m_assets; }

    // --- the scene
    /// A new, empty scene on the platform's frame systems, in place of the last one.
    Scene& NewScene();
    /// A new scene with the look, the run report, the game and the bot, as the options ask.
    Game& Assemble();
    /// Draws a piece of the look the next Assemble takes (a sprite or a
    /// texture: a start-up step called again until it is done); true once it
    /// is all drawn. Assemble finishes it, or draws one itself without it.
    bool PrepareLook();
    /// The textures the assembled scene's first frame draws (its renderers',
    /// the interface atlas of text and icons), for a start-up that puts them
    /// on the GPU a step at a time before that frame.
    std::vector<const Texture*> FirstFrameTextures() const;
    /// Drops the scene and everything built into it; the platform stays.
    void DropScene();
    bool HasScene() const { return m_scene != nullptr; }
    Scene& GetScene() { return *m_scene; }
    Game& GetGame() { return m_game; }
    GameLook& Look() { return *m_look; }
    RunReport* Report() const { return m_report; }  // nullptr without a report
    Bot* GetBot() const { return m_bot; }           // nullptr without the bot
    const GeneratedTouchSource& BotFinger() const { return m_botFinger; }

    // --- what the run loops need
    Engine& GetEngine() { return m_engine; }
    Display& GetDisplay() { return *m_display; }
    Audio& GetAudio() { return *m_audio; }
    Haptics& GetHaptics() { return *m_haptics; }
    TouchInput& Touches() { return m_touches; }
    Physics2D& Physics() { return m_physics; }
    /// The window's fingers when they are the touch source; nullptr otherwise.
    LiveTouchSource* LiveTouches() { return m_live ? &m_liveTouches : nullptr; }
    /// The replay being played back; empty (LastFrame 0) without one.
    const ReplayTouchSource& Replay() const { return m_replay; }
    /// Writes the recorded touches to the options' file; true when there is nothing to write.
    bool SaveRecording(std::string& error);

private:
    void Attach(Scene& scene);
    std::unique_ptr<GameLook> MakeLook(GeneratedSprites::Drawing drawing);

    Engine& m_engine;
    HostOptions m_options;
    Physics2D m_physics;
    TouchInput m_touches;
    LiveTouchSource m_liveTouches;
    ReplayTouchSource m_replay;
    GeneratedTouchSource m_botFinger;
    bool m_live = false;
    std::unique_ptr<ReplayRecorder> m_recorder;
    std::unique_ptr<Display> m_display;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<RumbleMotor> m_motor;
    std::unique_ptr<Haptics> m_haptics;
    SystemPreferences m_system;  // what the device asks for: reduced motion, a vibrator
    std::unique_ptr<DesktopServices> m_services;
    GameAssets m_assets;
    std::unique_ptr<GameLook> m_look;
    std::unique_ptr<GameLook> m_preparedLook;  // PrepareLook's, for the next Assemble
    std::unique_ptr<LevelDataLoad> m_levelsLoad;  // LoadAssetPiece's levels, read and not yet checked
    bool m_levelsRead = false;                     // their section grids too
    std::unique_ptr<Scene> m_scene;
    RunReport* m_report = nullptr;
    Bot* m_bot = nullptr;
    Game m_game;
};
