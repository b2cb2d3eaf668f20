// LiveGame: assembling the game again from changed data.
#include "app/LiveGame.h"

#include "app/GameLook.h"
#include "app/LiveTuningHook.h"
#include "devtools/DeveloperOverlaySwitch.h"
#include "feedback/AudioManager.h"
#include "flow/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/Window.h"

LiveGame::LiveGame(Engine& engine, GameAssets assets, std::function<void(Scene&)> attach)
    : m_engine(engine), m_assets(std::move(assets)), m_attach(std::move(attach)), m_live(engine.paths.AssetsPath(), engine.log) {
    m_live.SetAudio(engine.Get<Audio>());
    m_live.SetOnSoundsReloaded([this] {
        if (const Audio* audio = m_engine.Get<Audio>(); audio && m_game.audioManager)
            WireGameClips(*m_game.audioManager, *audio);
    });
    Assemble(true);
}

LiveGame::~LiveGame() {
    // The scene goes before the data and the look it points into.
    m_scene.reset();
    m_look.reset();
}

void LiveGame::Assemble(bool overlaysShown) {
    m_assets.levels.database.SetRandom(m_engine.random);
    m_look = std::make_unique<GameLook>(m_assets);
    m_scene = std::make_unique<Scene>(m_engine);
    if (m_attach) m_attach(*m_scene);
    m_scene->AddSystem(m_live);
    m_game = AssembleGame(*m_scene, m_assets, *m_look, GameOptions{.developerOverlays = overlaysShown});
    LiveTuningHook& hook = m_scene->CreateObject("LiveTuning").AddComponent<LiveTuningHook>();
    hook.SetReferences(&m_live, m_game.manager, m_game.won, m_game.playing);
    hook.SetOnApply([this] {
        m_rebuildDue = true;
        if (m_onDue) m_onDue();
    });
    m_rebuildDue = false;
}

void LiveGame::Rebuild() {
    if (!m_live.HasPending()) return;
    const bool overlays = m_game.overlays && m_game.overlays->Shown();
    // The player's level and score are kept through the save file, as across a restart.
    m_scene->SetApplicationPaused(true);
    m_scene.reset();
    m_look.reset();
    m_assets = m_live.TakePending();
    Assemble(overlays);
    m_scene->Start();
}

void LiveGame::Close() {
    if (m_scene) m_scene->SetApplicationPaused(true);
}

long LiveGame::RunInWindow(Window& window, Keyboard* keyboard, LiveTouchSource* touches, long maxFrames) {
    long frames = 0;
    while (true) {
        DesktopRunner runner(window, m_engine);
        runner.SetKeyboard(keyboard);
        runner.SetTouchSource(touches);
        SetOnRebuildDue([&runner] { runner.RequestQuit(); });
        frames += runner.Run(*m_scene, maxFrames < 0 ? -1 : std::max(0L, maxFrames - frames));
        SetOnRebuildDue(nullptr);
        if (!runner.QuitRequested() || !m_rebuildDue) return frames;
        Rebuild();
    }
}
