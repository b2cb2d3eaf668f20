// LiveGame: the game for developers (--dev) that takes changed designer data
// at the next level build: when the live tuning holds good new data and the
// game has just built its next level, the player's progress is saved, the
// scene is dropped and the game is assembled again from the new data, which
// builds that level anew. The overlays' F2 state carries over.
//
//     LiveGame live(engine, std::move(assets), attachPlatform);
//     long frames = live.RunInWindow(window, keyboard, touches, maxFrames);
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/GameAssembly.h"
#include "app/LiveTuning.h"
#include "app/assets/GameAssets.h"

class Engine;
class GameLook;
class Keyboard;
class LiveTouchSource;
class Scene;
class Window;

class LiveGame {
public:
    /// `attach` adds the platform's frame systems to each new scene.
    LiveGame(Engine& engine, GameAssets assets, std::function<void(Scene&)> attach);
    ~LiveGame();

    // --- the game now
    Scene& GetScene() { return *m_scene; }
    Game& GetGame() { return m_game; }
    const GameAssets& Assets() const { return m_assets; }
    LiveTuning& Tuning() { return m_live; }
    /// The new data is due (set during a frame; Rebuild acts on it).
    bool RebuildDue() const { return m_rebuildDue; }
    /// Called when the new data becomes due (e.g. to leave the frame loop).
    void SetOnRebuildDue(std::function<void()> onDue) { m_onDue = std::move(onDue); }

    /// Saves the progress, drops the scene and assembles the game from the waiting data.
    void Rebuild();
    /// Runs the game in `window` until it closes or `maxFrames` frames have run (-1: no limit),
    /// rebuilding whenever new data is due. Returns the frames run.
    long RunInWindow(Window& window, Keyboard* keyboard, LiveTouchSource* touches, long maxFrames);
    /// Leaving: the progress and the switches are saved.
    void Close();

private:
    void Assemble(bool overlaysShown);

    Engine& m_engine;
    GameAssets m_assets;
    std::function<void(Scene&)> m_attach;
    LiveTuning m_live;
    std::unique_ptr<GameLook> m_look;
    std::unique_ptr<Scene> m_scene;
    Game m_game;
    bool m_rebuildDue = false;
    std::function<void()> m_onDue;
};
