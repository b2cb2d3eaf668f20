// LiveGame: the game for developers (--dev) that takes changed designer data
// at the next level build: when the live tuning holds good new data and the
// game has just built its next level, the player's progress is saved, the
// scene is dropped and the game is assembled again from the new data, which
// builds that level anew. The overlays' F2 state carries over.
//
//     LiveGame live(host);   // the host has its data loaded and its window open
//     long frames = live.RunInWindow(maxFrames);
#pragma once

#include <functional>
#include <memory>

#include "app/GameAssembly.h"
#include "app/LiveTuning.h"
#include "app/assets/GameAssets.h"

class GameHost;
class Scene;

class LiveGame {
public:
    /// Assembles the game in `host`, which must outlive this, from the data it holds.
    explicit LiveGame(GameHost& host);
    ~LiveGame();

    // --- the game now
    Scene& GetScene();
    Game& GetGame();
    const GameAssets& Assets() const;
    LiveTuning& Tuning() { return m_live; }
    /// The new data is due (set during a frame; Rebuild acts on it).
    bool RebuildDue() const { return m_rebuildDue; }
    /// Called when the new data becomes due (e.g. to leave the frame loop).
    void SetOnRebuildDue(std::function<void()> onDue) { m_onDue = std::move(onDue); }

    /// Saves the progress, drops the scene and assembles the game from the waiting data.
    void Rebuild();
    /// Runs the game in the host's window until it closes or `maxFrames` frames have run
    /// (-1: no limit), rebuilding whenever new data is due. Returns the frames run.
    long RunInWindow(long maxFrames);
    /// Leaving: the progress and the switches are saved.
    void Close();

private:
    void Assemble(bool overlaysShown);

    GameHost& m_host;
    LiveTuning m_live;
    bool m_rebuildDue = false;
    std::function<void()> m_onDue;
};
