// GameHost: the construction order of the whole game, written once.
#include "app/GameHost.h"

#include "app/BotAssembly.h"
#include "app/GameLook.h"
#include "app/ReportAssembly.h"
#include "app/RunStart.h"
#include "app/assets/AssetCache.h"
#include "app/assets/LevelData.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/StartUpSteps.h"
#include "platform/desktop/Display.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/RumbleHaptics.h"
#include "platform/host/Host.h"
#include "platform/input/ReplayRecorder.h"
#include "platform/render/SceneTextures.h"
#include "platform/services/DesktopServices.h"
#include "platform/ui/Fonts.h"
#include "report/RunReport.h"

GameHost::GameHost(Engine& engine, const HostOptions& options)
    : m_engine(engine), m_options(options), m_physics(engine) {
    if (options.seed) m_engine.random.Seed(*options.seed);
    if (!options.dataDir.empty()) m_engine.paths.SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) m_engine.paths.SetAssetsPath(options.assetsDir);
}

GameHost::~GameHost() {
    DropScene();
    // The services unregister themselves as they go, the display last but the window's own.
}

namespace {
/// The clips made before the sound device opened, onto it one at a time.
void UploadClipsAfterFirstFrame(Audio& audio) {
    HostRunner::AfterFirstFrame([&audio] {
        if (audio.UploadNextClip()) UploadClipsAfterFirstFrame(audio);
    });
}
}  // namespace

bool GameHost::Open(std::string& error) {
    StartUpSteps steps;
    AddOpenSteps(steps);
    return steps.RunAll(error);
}

void GameHost::AddOpenSteps(StartUpSteps& steps) {
    const HostOptions& options = m_options;
    steps.Add("switches", [this, &options](std::string& error) {
        // --- the switches saved in the data folder
        m_engine.prefs.Load(m_engine.paths.PersistentDataPath() / "prefs.json", m_engine.log);

        // --- the touch source, chosen once
        m_engine.Register<TouchInput>(&m_touches);
        if (options.finger) {
            m_touches.SetSource(options.finger);
        } else if (!options.replay.empty()) {
            if (!m_replay.Load(options.replay, error)) return StepResult::Failed;
            m_replay.ApplyScreen(m_engine.screen);
            m_touches.SetSource(&m_replay);
        } else if (options.bot) {
            m_touches.SetSource(&m_botFinger);
        } else if (options.display != DisplayMode::Headless) {
            LiveTouchSource::ConfigureHints();
            m_touches.SetSource(&m_liveTouches);
            m_live = true;
        }
        return StepResult::Done;
    });

    // --- the picture
    StartUpSteps::Work renderer = Display::AddOpenSteps(m_display, m_engine, options.display, options.window, steps);
    if (!options.record.empty()) {
        steps.Add("recorder", [this](std::string&) {
            // The picture's size is known once the display is open.
            TouchSource* inner = m_touches.Source() ? m_touches.Source() : &m_botFinger;
            m_recorder = std::make_unique<ReplayRecorder>(*inner, m_engine.screen.Width(), m_engine.screen.Height());
            m_touches.SetSource(m_recorder.get());
            return StepResult::Done;
        });
    }

    // --- sound and vibration are optional: without a device the game goes on silent and still
    steps.Add("sound device", [this, &options](std::string&) {
        if (options.display == DisplayMode::Window) {
            // In a window the device opens once the first frame is drawn: a
            // browser's audio context is one long call that the first frame
            // does not need (the desktop opens it here, at once). The game is
            // silent until then, with its clips made for the device.
            m_audio = Audio::CreateAwaitingDevice(m_engine.log);
            Audio* audio = m_audio.get();
            HostRunner::AfterFirstFrame([audio, config = SoundDeviceConfig(m_engine)] {
                audio->OpenDevice(nullptr, config);
                HostRunner::SoundDeviceOpened();
                // The clips made meanwhile, each in a task of its own after the device's.
                UploadClipsAfterFirstFrame(*audio);
            });
        } else {
            m_audio = OpenAudio(m_engine, options.display);
        }
        m_engine.Register<Audio>(m_audio.get());
        return StepResult::Done;
    });
    // The display is whole once its shaders are checked: after the sound
    // device, which gives the GPU's compiler that long to finish on its own.
    steps.Add("renderer", std::move(renderer));
    steps.Add("haptics", [this, &options](std::string&) {
        if (options.display == DisplayMode::Window && options.rumble) {
            auto motor = std::make_unique<HostMotor>(&m_engine.log);
            m_system = ReadHostPreferences(motor.get());
            m_motor = std::move(motor);
            m_haptics = std::make_unique<RumbleHaptics>(m_motor.get());
        } else {
            m_system = ReadHostPreferences(nullptr);
            m_haptics = std::make_unique<RecordingHaptics>();
        }
        m_engine.Register<Haptics>(m_haptics.get());
        // --- the device's wishes: reduced motion, whether it can vibrate
        m_engine.Register<SystemPreferences>(&m_system);

        // --- the outside clients' stand-ins
        if (options.services)
            m_services = std::make_unique<DesktopServices>(
                m_engine,
                ServiceSettings::Read(m_engine.paths.PersistentDataPath() / ServiceSettings::FILE_NAME, m_engine.log));
        return StepResult::Done;
    });
}

bool GameHost::LoadAssets(AssetReport& report) {
    bool loaded = true;
    for (AssetPart part : ASSET_PARTS) loaded = LoadAssetPart(part, report) && loaded;
    return loaded && report.Empty();
}

bool GameHost::LoadAssetPart(AssetPart part, AssetReport& report) {
#ifdef __EMSCRIPTEN__
    // A browser's files live in memory for the visit alone: a kept copy
    // would never be read again, and its key (every file of the part read
    // and hashed) and its writing are a long step's worth of work at start-up.
    const bool loaded = LoadGameAssetPart(part, m_engine.paths.AssetsPath(), m_assets, report);
#else
    const bool loaded = LoadGameAssetPartKept(part, m_engine.paths.AssetsPath(), m_assets, report, m_engine.log);
#endif
    if (part == AssetPart::Levels) m_assets.levels.database.SetRandom(m_engine.random);
    return loaded;
}

bool GameHost::LoadAssetPiece(AssetPart part, AssetReport& report, bool& loaded) {
#ifdef __EMSCRIPTEN__
    // The page's levels, the longest part, in three steps (levels.json, the
    // section grids, their checks): as LoadAssetPart reads them (no disk cache).
    if (part == AssetPart::Levels) {
        if (!m_levelsLoad) {
            m_levelsLoad = std::make_unique<LevelDataLoad>(m_engine.paths.AssetsPath(), report);
            m_levelsLoad->ReadLevelsFile();
            m_levelsRead = false;
            return false;
        }
        if (!m_levelsRead) {
            m_levelsLoad->ReadSections();
            m_levelsRead = true;
            return false;
        }
        loaded = m_levelsLoad->Finish(m_assets.levels);
        m_levelsLoad.reset();
        m_assets.levels.database.SetRandom(m_engine.random);
        return true;
    }
#endif
    loaded = LoadAssetPart(part, report);
    return true;
}

bool GameHost::LoadSounds(AssetReport& report) { return LoadGameSounds(m_engine.paths.AssetsPath(), *m_audio, report); }

void GameHost::SetAssets(GameAssets assets) {
    m_assets = std::move(assets);
    m_assets.levels.database.SetRandom(m_engine.random);
}

void GameHost::Attach(Scene& scene) {
    scene.AddSystem(m_touches);
    scene.AddSystem(m_physics);
    scene.AddSystem(*m_audio);
    if (auto* rumble = dynamic_cast<RumbleHaptics*>(m_haptics.get())) scene.AddSystem(*rumble);
    if (m_services) m_services->Attach(scene);
    m_display->Attach(scene);
}

Scene& GameHost::NewScene() {
    DropScene();
    m_scene = std::make_unique<Scene>(m_engine);
    Attach(*m_scene);
    return *m_scene;
}

std::unique_ptr<GameLook> GameHost::MakeLook(GeneratedSprites::Drawing drawing) {
    // Headless draws nothing: the icons keep a blank sheet of their own and no interface atlas is made.
    const bool headless = m_options.display == DisplayMode::Headless;
    return std::make_unique<GameLook>(m_assets, headless ? nullptr : &m_display->GetFonts().SharedAtlas(),
                                      headless ? GeneratedSprites::Pixels::Blank : GeneratedSprites::Pixels::Drawn,
                                      drawing);
}

bool GameHost::PrepareLook() {
    if (!m_preparedLook) {
        DropScene();  // the old look's icons leave the shared atlas first
        m_preparedLook = MakeLook(GeneratedSprites::Drawing::InPieces);
        return m_preparedLook->Finished();  // blank, or the sprites from the cache
    }
    return m_preparedLook->DrawNext();
}

Game& GameHost::Assemble() {
    Scene& scene = NewScene();
    if (m_preparedLook) {
        while (!m_preparedLook->DrawNext()) {
        }
        m_look = std::move(m_preparedLook);
    } else {
        m_look = MakeLook(GeneratedSprites::Drawing::AtOnce);
    }
    if (m_options.report) m_report = &CreateRunReport(scene);
    GameOptions game;
    game.serviceStartUp = m_services != nullptr;
    game.developerOverlays = m_options.developerOverlays;
    game.startLevel = m_options.startLevel;
    m_game = AssembleGame(scene, m_assets, *m_look, game);
    if (m_report) WireRunReport(*m_report, *m_options.report, m_game, m_assets, m_options.reportEvery);
    if (m_options.bot) m_bot = &AssembleBot(scene, m_game, m_assets, m_botFinger, m_options.botStrength);
    return m_game;
}

std::vector<const Texture*> GameHost::FirstFrameTextures() const {
    std::vector<const Texture*> textures = TexturesDrawn(*m_scene);
    if (m_options.display != DisplayMode::Headless) textures.push_back(&m_display->GetFonts().SharedAtlas().GetTexture());
    return textures;
}

void GameHost::DropScene() {
    // The scene goes before the game's handles and the look it points into.
    m_scene.reset();
    m_game = Game();
    m_report = nullptr;
    m_bot = nullptr;
    m_look.reset();
}

bool GameHost::SaveRecording(std::string& error) {
    return !m_recorder || m_recorder->Save(m_options.record, error);
}
