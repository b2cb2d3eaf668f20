// Application: the composition root. It parses the command line, prepares
// the engine and the platform services, loads the designer data (refusing
// bad data before the first frame), assembles the game and runs the loop:
// in a window, offscreen, or headless with a fixed frame for replays.
#include "app/Application.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppIcon.h"
#include "app/AssetLocation.h"
#include "app/BotAssembly.h"
#include "app/CommandLine.h"
#include "app/ReportAssembly.h"
#include "app/RunStart.h"
#include "app/SoundReport.h"
#include "app/Version.h"
#include "app/GameAssembly.h"
#include "app/GameLook.h"
#include "app/LiveGame.h"
#include "app/PreviewRun.h"
#include "app/SectionEditorRun.h"
#include "app/assets/GameAssets.h"
#include "flow/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessStats.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Scene.h"
#include "platform/desktop/Display.h"
#include "platform/desktop/MessageBox.h"
#include "platform/ui/Fonts.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/RumbleHaptics.h"
#include "platform/host/Host.h"
#include "platform/input/GeneratedTouchSource.h"
#include "platform/input/LiveTouchSource.h"
#include "platform/input/ReplayRecorder.h"
#include "platform/input/ReplayTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/services/DesktopServices.h"
#include "progress/PlayerDataManager.h"
#include "report/JsonLineWriter.h"
#include "report/RunReport.h"

namespace {
// The playable ad's build (BALLGAME_PLAYABLE_AD) is the game alone: no
// designer tools, no developer mode, no outside services started.
#ifdef BALLGAME_PLAYABLE_AD
constexpr bool PLAYABLE_AD = true;
#else
constexpr bool PLAYABLE_AD = false;
#endif
constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
constexpr long HEADLESS_DEFAULT_FRAMES = 600;
constexpr long REPLAY_TAIL_FRAMES = 120;  // frames run after a replay's last touch, to see where it led

/// Everything the game runs on, in the order it must be made; the scene,
/// made last, goes first.
struct Platform {
    Physics2D physics;
    TouchInput touches;
    LiveTouchSource liveTouches;
    ReplayTouchSource replay;
    GeneratedTouchSource botFinger;           // the bot's finger, with --autoplay
    std::unique_ptr<ReplayRecorder> recorder;  // with --record: writes down whatever the touches come from
    std::unique_ptr<Audio> audio;
    std::unique_ptr<HostMotor> motor;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<DesktopServices> services;
    std::unique_ptr<Display> display;

    explicit Platform(Engine& engine) : physics(engine) {}
};

/// Opens every platform service for `mode`; false (with the reason) when the picture cannot be had.
bool OpenPlatform(Engine& engine, DisplayMode mode, const CommandLine& options, Platform& p, std::string& error) {
    engine.Register<TouchInput>(&p.touches);
    if (!options.replay.empty()) {
        if (!p.replay.Load(options.replay, error)) return false;
        p.replay.ApplyScreen(engine.screen);
        p.touches.SetSource(&p.replay);
    } else if (options.autoplay) {
        p.touches.SetSource(&p.botFinger);
    } else if (mode != DisplayMode::Headless) {
        LiveTouchSource::ConfigureHints();
        p.touches.SetSource(&p.liveTouches);
    }
    p.display = Display::Open(engine, mode, WindowSettings{}, error);
    if (!p.display) return false;
    if (!options.record.empty()) {
        // The picture's size is known once the display is open.
        TouchSource* inner = p.touches.Source() ? p.touches.Source() : &p.botFinger;
        p.recorder = std::make_unique<ReplayRecorder>(*inner, engine.screen.Width(), engine.screen.Height());
        p.touches.SetSource(p.recorder.get());
    }
    // Sound and vibration are optional: without a device the game goes on silent and still.
    p.audio = OpenAudio(engine, mode);
    engine.Register<Audio>(p.audio.get());
    if (mode == DisplayMode::Window) {
        p.motor = std::make_unique<HostMotor>(&engine.log);
        p.haptics = std::make_unique<RumbleHaptics>(p.motor.get());
    } else {
        p.haptics = std::make_unique<RecordingHaptics>();
    }
    engine.Register<Haptics>(p.haptics.get());
    p.services = std::make_unique<DesktopServices>(
        engine, ServiceSettings::Read(engine.paths.PersistentDataPath() / ServiceSettings::FILE_NAME, engine.log));
    return true;
}

void AttachPlatform(Scene& scene, Platform& p) {
    scene.AddSystem(p.touches);
    scene.AddSystem(p.physics);
    scene.AddSystem(*p.audio);
    if (auto* rumble = dynamic_cast<RumbleHaptics*>(p.haptics.get())) scene.AddSystem(*rumble);
    p.services->Attach(scene);
    p.display->Attach(scene);
}

/// The cost of the frames since the last report: draw calls, processor time
/// on every thread (the GL driver's included), wall time, resident memory.
class FrameReport {
public:
    explicit FrameReport(const Renderer& renderer) : m_renderer(&renderer), m_since(ProcessStats::Now()) {}
    void Frame() {
        ++m_frames;
        m_drawCalls += m_renderer->DrawCallCount();
        m_maxDrawCalls = std::max(m_maxDrawCalls, m_renderer->DrawCallCount());
    }
    void Report(Log& log, long frame) {
        const ProcessStats now = ProcessStats::Now();
        const double n = std::max(m_frames, 1L);
        char line[256];
        std::snprintf(line, sizeof line,
                      "ballgame: frame %ld: draw calls %.1f per frame (at most %d), processor %.0f us per frame, "
                      "wall %.0f us per frame, resident %.1f MB (GL driver libraries %.1f MB)",
                      frame, m_drawCalls / n, m_maxDrawCalls, (now.cpuSeconds - m_since.cpuSeconds) / n * 1e6,
                      (now.wallSeconds - m_since.wallSeconds) / n * 1e6, now.residentMegabytes, now.driverMegabytes);
        log.Info(line);
        m_since = ProcessStats::Now();
        m_frames = 0;
        m_drawCalls = 0.0;
        m_maxDrawCalls = 0;
    }

private:
    const Renderer* m_renderer;
    ProcessStats m_since;
    long m_frames = 0;
    double m_drawCalls = 0.0;
    int m_maxDrawCalls = 0;
};

/// Frames of exactly HEADLESS_FRAME, headless or offscreen, saving the
/// pictures of the frames asked for. Returns the frames run.
long RunFixedFrames(Engine& engine, Scene& scene, Platform& p, const Game& game, const CommandLine& options) {
    engine.clock.SetFixedFrameDelta(HEADLESS_FRAME);
    const long frames = options.frames >= 0    ? options.frames
                        : options.replay.empty() ? HEADLESS_DEFAULT_FRAMES
                                                 : p.replay.LastFrame() + REPLAY_TAIL_FRAMES;
    const std::filesystem::path dir =
        options.captureDir.empty() ? engine.paths.PersistentDataPath() : std::filesystem::path(options.captureDir);
    Texture picture;
    FrameReport report(p.display->GetRenderer());
    scene.Start();
    const int startLevel = game.playerData->Level();
    for (long frame = 1; frame <= frames; ++frame) {
        const bool capture = std::find(options.captures.begin(), options.captures.end(), frame) != options.captures.end();
        if (capture) p.display->GetRenderer().CaptureNextFrame(&picture);
        scene.RunFrame(HEADLESS_FRAME);
        report.Frame();
        if (std::find(options.frameReports.begin(), options.frameReports.end(), frame) != options.frameReports.end())
            report.Report(engine.log, frame);
        if (capture) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%05ld.png", frame);
            std::string error;
            if (!Paths::PrepareWritableFolder(dir, error))
                engine.log.Warning("ballgame: could not save frame " + std::to_string(frame) + ": " + dir.string() +
                                   " " + error);
            else if (WritePng(dir / name, picture, false, error)) engine.log.Info("ballgame: saved " + (dir / name).string());
            else engine.log.Warning("ballgame: could not save frame " + std::to_string(frame) + ": " + error);
        }
        if (options.untilWon && game.playerData->Level() > startLevel) return frame;
    }
    return frames;
}

#ifndef BALLGAME_PLAYABLE_AD
/// `--write-icons DIR`: the desktop icons at every size, painted from the look.
int RunIconWriter(const std::filesystem::path& assetsDir, const std::filesystem::path& dir) {
    GameAssets assets;
    AssetReport report;
    if (!LoadGameAssets(assetsDir, assets, report)) {
        std::cerr << report.ToString() << "ballgame: no icons painted\n";
        return 2;
    }
    std::string error;
    if (!WriteAppIcons(dir, GAME_ID, assets, error)) {
        std::fprintf(stderr, "ballgame: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
#endif

/// What a run ends with, for replays and scripts: the saved values, or why
/// they were not saved. False when something could not be saved.
bool ReportRun(Engine& engine, const Game& game, long frames) {
    const std::string values = "level " + std::to_string(game.playerData->Level()) + ", score " +
                               std::to_string(game.playerData->Score()) + ", record " +
                               std::to_string(game.playerData->Record());
    std::string unsaved;
    if (!game.playerData->SaveError().empty()) unsaved = "the progress (" + values + ") could not be saved";
    if (engine.prefs.Unsaved())
        unsaved += (unsaved.empty() ? "" : "; ") + std::string("the sound and vibration switches could not be saved");
    if (unsaved.empty()) {
        engine.log.Info("ballgame: ran " + std::to_string(frames) + " frames; " + values);
        return true;
    }
    engine.log.Error("ballgame: ran " + std::to_string(frames) + " frames; NOT SAVED: " + unsaved +
                     " (see the messages above)");
    return false;
}

/// The quit-time save failure, where a windowed player sees it.
void ShowSaveFailure(const Engine& engine, const Game& game) {
    std::string text = "This session could not be saved, so it will be lost when the game closes.\n\n";
    if (!game.playerData->SaveError().empty()) text += game.playerData->SaveError() + "\n";
    if (engine.prefs.Unsaved()) text += engine.prefs.File().string() + ": the switches could not be saved\n";
    text += "\nCheck that the data folder " + engine.paths.PersistentDataPath().string() +
            " exists, may be written and has free space.";
    ShowErrorMessageBox("ballgame: not saved", text);
}
}  // namespace

int RunApplication(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "ballgame: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("ballgame %s\n", GAME_VERSION);
        return 0;
    }
    // Without --assets the data is found beside the program, wherever it is started from.
    if (options.assetsDir.empty()) {
        const AssetLocation location = LocateAssets(ProgramFolder());
        if (location.found.empty()) {
            std::fprintf(stderr, "ballgame: %s\n", location.NotFoundMessage().c_str());
            return 2;
        }
        options.assetsDir = location.found.string();
    }
    if (options.checkAssets) return RunAssetCheck(options.assetsDir, std::cout, std::cerr);
#ifndef BALLGAME_PLAYABLE_AD
    if (options.soundReport) return RunSoundReport(options.assetsDir, std::cout, std::cerr);
    if (!options.writeIcons.empty()) return RunIconWriter(options.assetsDir, options.writeIcons);
    if (!options.editSection.empty()) return RunSectionEditor(options);
    if (options.previewLevel > 0 || options.previewSections) return RunPreview(options);
#endif

    // A data folder that takes no new files may still have its files overwritten: only its place is checked.
    if (!options.dataDir.empty() && !Paths::PrepareFolder(options.dataDir, error)) {
        std::fprintf(stderr, "ballgame: --data-dir %s %s; nothing was started\n", options.dataDir.c_str(), error.c_str());
        return 2;
    }
    // The run's outputs are opened first: a path that cannot be written stops the run before it starts.
    JsonLineWriter reportOut;
    if (!options.report.empty() && !reportOut.Open(options.report, error)) {
        std::fprintf(stderr, "ballgame: the report %s\n", error.c_str());
        return 2;
    }
    if (!options.record.empty() && !std::ofstream(options.record, std::ios::binary | std::ios::trunc)) {
        std::fprintf(stderr, "ballgame: the replay %s: cannot be written\n", options.record.c_str());
        return 2;
    }

    Engine engine;
    if (options.report == "-") {
        // Standard output carries the report alone; every log line goes to standard error.
        engine.log.SetSink([](LogLevel level, std::string_view message) {
            static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
            std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
                         message.data());
        });
    }
    PrepareEngine(engine, options);
    if (!options.captureDir.empty()) {
        if (!Paths::PrepareWritableFolder(options.captureDir, error)) {
            std::fprintf(stderr, "ballgame: --capture-dir %s %s; nothing was started\n", options.captureDir.c_str(),
                         error.c_str());
            return 2;
        }
    }

    // Bad designer data stops the game here, before the first frame, with every problem named.
    GameAssets assets;
    AssetReport report;
    LoadGameAssets(engine.paths.AssetsPath(), assets, report);
    if (!report.Empty()) {
        std::cerr << report.ToString() << "ballgame: the designer data in " << engine.paths.AssetsPath().string()
                  << " has problems (see above); nothing was started\n";
        return 2;
    }
    assets.levels.database.SetRandom(engine.random);

    const DisplayMode mode = ChooseDisplay(options);
    Platform platform(engine);
    if (!OpenPlatform(engine, mode, options, platform, error)) {
        std::fprintf(stderr, "ballgame: %s\n", error.c_str());
        return 2;
    }
    if (!LoadGameSounds(engine.paths.AssetsPath(), *platform.audio, report)) {
        std::cerr << report.ToString() << "ballgame: the sound recipes have problems (see above)\n";
        return 2;
    }

    if (options.dev && mode == DisplayMode::Window &&
        (!options.report.empty() || !options.record.empty() || options.autoplay || options.startLevel > 0)) {
        // The live game is rebuilt whenever the data changes; the run tools follow one assembled game.
        std::fprintf(stderr, "ballgame: --dev in a window takes none of --report, --record, --autoplay, --level\n");
        return 2;
    }
#ifndef BALLGAME_PLAYABLE_AD
    if (options.dev && mode == DisplayMode::Window) {
        // For developers: the data is watched, and changes are taken at the next level build.
        LiveGame live(engine, std::move(assets), [&platform](Scene& s) { AttachPlatform(s, platform); });
        const long frames = live.RunInWindow(*platform.display->GetWindow(), &platform.display->GetKeyboard(),
                                             options.replay.empty() ? &platform.liveTouches : nullptr, options.frames);
        live.Close();
        const bool saved = ReportRun(engine, live.GetGame(), frames);
        if (!saved) ShowSaveFailure(engine, live.GetGame());
        return saved ? 0 : 1;
    }
#endif
    // Headless draws nothing: the icons keep their small sheet and no interface atlas is made.
    GameLook look(assets, mode == DisplayMode::Headless ? nullptr : &platform.display->GetFonts().SharedAtlas());
    auto scene = std::make_unique<Scene>(engine);
    AttachPlatform(*scene, platform);
    RunReport* runReport = options.report.empty() ? nullptr : &CreateRunReport(*scene);
    GameOptions gameOptions;
    gameOptions.startLevel = options.startLevel;
    gameOptions.developerOverlays = options.dev;
    gameOptions.serviceStartUp = !PLAYABLE_AD;
    Game game = AssembleGame(*scene, assets, look, gameOptions);
    if (runReport) WireRunReport(*runReport, reportOut, game, assets, options.reportEvery);
    if (options.autoplay) AssembleBot(*scene, game, assets, platform.botFinger, options.autoplayStrength);

    long frames = 0;
    if (mode != DisplayMode::Window) {
        frames = RunFixedFrames(engine, *scene, platform, game, options);
    } else {
        HostRunner runner(*platform.display->GetWindow(), engine);
        runner.SetKeyboard(&platform.display->GetKeyboard());
        if (options.replay.empty() && !options.autoplay) runner.SetTouchSource(&platform.liveTouches);
        frames = runner.Run(*scene, options.frames);
    }
    // Leaving is a pause too: the player's progress and the switches are written.
    scene->SetApplicationPaused(true);
    const bool saved = ReportRun(engine, game, frames);
    if (!saved && mode == DisplayMode::Window) ShowSaveFailure(engine, game);
    scene.reset();
    int status = saved ? 0 : 1;
    if (platform.recorder && !platform.recorder->Save(options.record, error)) {
        std::fprintf(stderr, "ballgame: %s\n", error.c_str());
        status = 1;
    }
    if (reportOut.IsOpen() && !reportOut.Close()) {
        std::fprintf(stderr, "ballgame: the report %s could not be written in full\n", options.report.c_str());
        status = 1;
    }
    return status;
}
