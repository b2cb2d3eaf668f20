// LiveGame: assembling the game again from changed data.
#include "app/LiveGame.h"

#include "app/GameHost.h"
#include "app/LiveTuningHook.h"
#include "devtools/DeveloperOverlaySwitch.h"
#include "feedback/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/desktop/Display.h"
#include "platform/desktop/DesktopRunner.h"

// Runs the developers' game and swaps in changed data by tearing the scene down and assembling it
// again. The hook in the scene only raises m_rebuildDue. RunInWindow sees the flag once its runner
// has stopped, and calls Rebuild outside any frame. m_live belongs to this object, not to the
// scene, so watched files and waiting data survive each swap.
LiveGame::LiveGame(GameHost& host) : m_host(host), m_live(host.GetEngine().paths.AssetsPath(), host.GetEngine().log) {
    m_live.SetAudio(&host.GetAudio());
    // Looks the audio manager up at call time, because each assembly makes a new one.
    m_live.SetOnSoundsReloaded([this] {
        if (m_host.HasScene() && m_host.GetGame().audioManager)
            WireGameClips(*m_host.GetGame().audioManager, m_host.GetAudio());
    });
    Assemble(true);
}

// The scene goes before the live tuning it runs as a frame system.
LiveGame::~LiveGame() { m_host.DropScene(); }

Scene& LiveGame::GetScene() { return m_host.GetScene(); }
Game& LiveGame::GetGame() { return m_host.GetGame(); }
const GameAssets& LiveGame::Assets() const { return m_host.Assets(); }

void LiveGame::Assemble(bool overlaysShown) {
    // Must be set before the host assembles, which reads its options.
    m_host.Options().developerOverlays = overlaysShown;
    Game& game = m_host.Assemble();
    m_host.GetScene().AddSystem(m_live);
    LiveTuningHook& hook = m_host.GetScene().CreateObject("LiveTuning").AddComponent<LiveTuningHook>();
    hook.SetReferences(&m_live, game.manager, game.won, game.playing);
    // Rebuilding right here would destroy the hook while its own Update is still running.
    hook.SetOnApply([this] {
        m_rebuildDue = true;
        if (m_onDue) m_onDue();
    });
    m_rebuildDue = false;
}

void LiveGame::Rebuild() {
    if (!m_live.HasPending()) return;
    // Read before the drop, since the overlays go with the scene.
    const bool overlays = GetGame().overlays && GetGame().overlays->Shown();
    // The player's level and score are kept through the save file, as across a restart.
    GetScene().SetApplicationPaused(true);
    // The old scene must be gone before the assets it refers to are replaced.
    m_host.DropScene();
    m_host.SetAssets(m_live.TakePending());
    Assemble(overlays);
    GetScene().Start();
}

void LiveGame::Close() {
    if (m_host.HasScene()) GetScene().SetApplicationPaused(true);
}

long LiveGame::RunInWindow(long maxFrames) {
    long frames = 0;
    while (true) {
        DesktopRunner runner(*m_host.GetDisplay().GetWindow(), m_host.GetEngine());
        runner.SetKeyboard(&m_host.GetDisplay().GetKeyboard());
        runner.SetTouchSource(m_host.LiveTouches());
        SetOnRebuildDue([&runner] { runner.RequestQuit(); });
        // The frame limit spans rebuilds: with 100 allowed and 40 run, the next runner gets 60.
        // The clamp at 0 keeps a spent limit from turning negative, which would mean no limit.
        frames += runner.Run(GetScene(), maxFrames < 0 ? -1 : std::max(0L, maxFrames - frames));
        // The callback holds a reference to this pass's runner, so it is cleared before the runner
        // dies.
        SetOnRebuildDue(nullptr);
        if (!runner.QuitRequested() || !m_rebuildDue) return frames;
        Rebuild();
    }
}
