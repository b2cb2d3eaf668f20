// Application: the composition root. It parses the command line, prepares
// the engine and the platform services, loads the designer data (refusing
// bad data before the first frame), assembles the game and runs the loop:
// in a window, offscreen, or headless with a fixed frame for replays.
#include "app/Application.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/AppIcon.h"
#include "app/AssetLocation.h"
#include "app/CommandLine.h"
#include "app/RunOutputs.h"
#include "app/RunStart.h"
#include "app/SoundReport.h"
#include "app/Version.h"
#include "app/GameAssembly.h"
#include "app/GameHost.h"
#include "app/LiveGame.h"
#include "app/PreviewRun.h"
#include "app/SectionEditorRun.h"
#include "app/assets/GameAssets.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessStats.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Scene.h"
#include "platform/core/StartUpSteps.h"
#include "platform/core/StdStreams.h"
#include "platform/core/StopSignal.h"
#include "platform/desktop/Display.h"
#include "platform/desktop/MessageBox.h"
#include "platform/host/Host.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "progress/PlayerDataManager.h"
#include "report/JsonLineWriter.h"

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

/// The cost of the frames since the last report: draw calls, processor time
/// on every thread (the GL driver's included), wall time, resident memory.
class FrameReport {
public:
    explicit FrameReport(const Renderer& renderer) : m_renderer(&renderer), m_since(ProcessStats::Clocks()) {}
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
        m_since = ProcessStats::Clocks();  // memory is read only when a report asks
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

/// Frames of exactly HEADLESS_FRAME (or 1/--refresh), headless or offscreen,
/// saving the pictures of the frames asked for. Returns the frames run.
long RunFixedFrames(Engine& engine, GameHost& host, const CommandLine& options) {
    const float frame = options.refresh == 60 ? HEADLESS_FRAME : 1.0f / static_cast<float>(options.refresh);
    engine.clock.SetFixedFrameDelta(frame);
    // A replay counts 60 ticks a second, whatever the refresh rate.
    const long ticks = options.replay.empty() ? HEADLESS_DEFAULT_FRAMES : host.Replay().LastFrame() + REPLAY_TAIL_FRAMES;
    const long frames = options.frames >= 0 ? options.frames : (ticks * options.refresh + 59) / 60;
    Scene& scene = host.GetScene();
    const Game& game = host.GetGame();
    Display& display = host.GetDisplay();
    const std::filesystem::path dir =
        options.captureDir.empty() ? engine.paths.PersistentDataPath() : std::filesystem::path(options.captureDir);
    Texture picture;
    FrameReport report(display.GetRenderer());
    scene.Start();
    const int startLevel = game.playerData->Level();
    for (long frame = 1; frame <= frames; ++frame) {
        const bool capture = std::find(options.captures.begin(), options.captures.end(), frame) != options.captures.end();
        if (capture) display.GetRenderer().CaptureNextFrame(&picture);
        scene.RunFrame(frame);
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
        if (stop_signal::Requested()) return frame;  // ended as on quit: saved, the report closed whole
    }
    return frames;
}

#ifndef BALLGAME_PLAYABLE_AD
/// `--write-icons DIR`: the desktop icons at every size, painted from the look.
int RunIconWriter(const std::filesystem::path& assetsDir, const std::filesystem::path& dir) {
    GameAssets assets;
    AssetReport report;
    if (!LoadGameAssets(assetsDir, assets, report)) {
        StdErr() << report.ToString() << "ballgame: no icons painted\n";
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

/// The game's start-up, as steps (see StartUpSteps): the host (its physics
/// world warmed up), then the designer data part by part, the platform, the
/// sound clips and, with `assemble`, the game. `host`, `options` and
/// `report` must outlive the steps. Bad data stops it before the first frame,
/// with every problem named. `preloaded`: designer data the caller has
/// already read and checked, taken instead of the files (null: read them).
void AddGameStartUp(StartUpSteps& steps, Engine& engine, std::optional<GameHost>& host, const HostOptions& options,
                    AssetReport& report, bool assemble, GameAssets* preloaded) {
    steps.Add("physics", [&steps, &engine, &host, &options, &report, assemble, preloaded](std::string&) {
        host.emplace(engine, options);
        if (preloaded) {
            steps.Add("data", [&host, preloaded](std::string&) {
                host->SetAssets(std::move(*preloaded));
                return StepResult::Done;
            });
        } else {
            for (AssetPart part : ASSET_PARTS) {
                steps.Add("data", [&engine, &host, &report, part](std::string& error) {
                    bool loaded = false;
                    if (!host->LoadAssetPiece(part, report, loaded)) return StepResult::Again;
                    if (part != std::end(ASSET_PARTS)[-1]) return StepResult::Done;
                    if (loaded && report.Empty()) return StepResult::Done;
                    StdErr() << report.ToString();
                    error = "the designer data in " + engine.paths.AssetsPath().string() +
                            " has problems (see above); nothing was started";
                    return StepResult::Failed;
                });
            }
        }
        host->AddOpenSteps(steps);
        steps.Add("sounds", [&host, &report](std::string& error) {
            if (host->LoadSounds(report)) return StepResult::Done;
            StdErr() << report.ToString();
            error = "the sound recipes have problems (see above)";
            return StepResult::Failed;
        });
        if (assemble) {
            // The sprites' distance fields and the textures, a few at each call.
            steps.Add("look", [&host](std::string&) {
                return host->PrepareLook() ? StepResult::Done : StepResult::Again;
            });
            steps.Add("game", [&host](std::string&) {
                host->Assemble();
                return StepResult::Done;
            });
            // A runner starts the scene itself when it has not started; the fixed frames always do.
            if (options.display == DisplayMode::Window) {
                steps.Add("start", [&host](std::string&) {
                    host->GetScene().Start();
                    return StepResult::Done;
                });
                // What the first frame draws, on the GPU a texture at a call
                // (the interface atlas, the largest, a part at a call): that
                // frame then uploads none of it.
                steps.Add("textures", [&host, pending = std::vector<const Texture*>(), gathered = false](
                                          std::string&) mutable {
                    if (!gathered) {
                        pending = host->FirstFrameTextures();
                        gathered = true;
                    }
                    if (pending.empty()) return StepResult::Done;
                    if (host->GetDisplay().GetRenderer().Upload(*pending.back())) pending.pop_back();
                    return pending.empty() ? StepResult::Done : StepResult::Again;
                });
            }
        }
        return StepResult::Done;
    });
}
}  // namespace

int RunApplication(int argc, char** argv, const LoadedAssets* loaded) {
    stop_signal::Install();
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
    if (options.checkAssets) return RunAssetCheck(options.assetsDir, StdOut(), StdErr());
#ifndef BALLGAME_PLAYABLE_AD
    if (options.soundReport) return RunSoundReport(options.assetsDir, StdOut(), StdErr());
    if (!options.writeIcons.empty()) return RunIconWriter(options.assetsDir, options.writeIcons);
    if (!options.editSection.empty()) return RunSectionEditor(options);
    if (options.previewLevel > 0 || options.previewSections) return RunPreview(options);
#endif

    // A data folder that takes no new files may still have its files overwritten: only its place is checked.
    if (!options.dataDir.empty() && !Paths::PrepareFolder(options.dataDir, error)) {
        std::fprintf(stderr, "ballgame: --data-dir %s %s; nothing was started\n", options.dataDir.c_str(), error.c_str());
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
    // The run's outputs are claimed first: one that cannot be written, or that names an input, stops the run here.
    RunOutputs outputs;
    const std::filesystem::path dataFolder =
        options.dataDir.empty() ? engine.paths.PersistentDataPath() : std::filesystem::path(options.dataDir);
    if (!outputs.Claim(RunOutputs::Of(options), RunOutputs::InputsOf(options, dataFolder, options.assetsDir), error)) {
        std::fprintf(stderr, "ballgame: %s\n", error.c_str());
        return 2;
    }
    JsonLineWriter reportOut;
    if (!options.report.empty() &&
        !reportOut.Open(options.report == "-" ? options.report : outputs.Path("--report").string(), error)) {
        std::fprintf(stderr, "ballgame: the report %s\n", error.c_str());
        return 2;
    }
    const DisplayMode mode = ChooseDisplay(options);
    HostOptions hostOptions = HostOptionsFrom(options, mode);
    hostOptions.report = reportOut.IsOpen() ? &reportOut : nullptr;
    if (!options.record.empty()) hostOptions.record = outputs.Path("--record").string();
    hostOptions.services = !PLAYABLE_AD;
    if (!options.captureDir.empty()) {
        if (!Paths::PrepareWritableFolder(options.captureDir, error)) {
            std::fprintf(stderr, "ballgame: --capture-dir %s %s; nothing was started\n", options.captureDir.c_str(),
                         error.c_str());
            return 2;
        }
    }
    const bool live = options.dev && mode == DisplayMode::Window;
    if (live && (!options.report.empty() || !options.record.empty() || options.autoplay || options.startLevel > 0)) {
        // The live game is rebuilt whenever the data changes; the run tools follow one assembled game.
        std::fprintf(stderr, "ballgame: --dev in a window takes none of --report, --record, --autoplay, --level\n");
        return 2;
    }

    // The start-up as steps: run back to back, or in a browser a few at each
    // of its frames behind the loading screen. What they make lives here.
    std::optional<GameHost> host;
    AssetReport report;
    StartUpSteps steps;
    // Designer data the caller loaded from this very folder is taken as it is.
    std::error_code same;
    GameAssets* preloaded =
        loaded && loaded->assets && std::filesystem::equivalent(loaded->folder, options.assetsDir, same) ? loaded->assets
                                                                                                   : nullptr;
    AddGameStartUp(steps, engine, host, hostOptions, report, /*assemble=*/!live, preloaded);

    auto play = [&]() -> int {
#ifndef BALLGAME_PLAYABLE_AD
        if (live) {
            // For developers: the data is watched, and changes are taken at the next level build.
            LiveGame liveGame(*host);
            const long frames = liveGame.RunInWindow(options.frames);
            liveGame.Close();
            const bool saved = ReportRun(engine, host->GetGame(), frames);
            if (!saved) ShowSaveFailure(engine, host->GetGame());
            return saved ? 0 : 1;
        }
#endif
        Game& game = host->GetGame();
        long frames = 0;
        if (mode != DisplayMode::Window) {
            frames = RunFixedFrames(engine, *host, options);
        } else {
            // Made on the heap: in a browser its frames go on after this call has unwound.
            auto runner = std::make_unique<HostRunner>(*host->GetDisplay().GetWindow(), engine);
            runner->SetKeyboard(&host->GetDisplay().GetKeyboard());
            runner->SetTouchSource(host->LiveTouches());
            frames = runner->Run(host->GetScene(), options.frames);
        }
        // Leaving is a pause too: the player's progress and the switches are written.
        host->GetScene().SetApplicationPaused(true);
        const bool saved = ReportRun(engine, game, frames);
        if (!saved && mode == DisplayMode::Window) ShowSaveFailure(engine, game);
        host->DropScene();
        int status = saved ? 0 : 1;
        std::string problem;
        if (!host->SaveRecording(problem)) {
            std::fprintf(stderr, "ballgame: %s\n", problem.c_str());
            outputs.Drop("--record");
            status = 1;
        }
        if (reportOut.IsOpen() && !reportOut.Close()) {
            std::fprintf(stderr, "ballgame: the report %s could not be written in full\n", options.report.c_str());
            outputs.Drop("--report");
            status = 1;
        }
        if (!outputs.Commit(problem)) {
            std::fprintf(stderr, "ballgame: %s\n", problem.c_str());
            status = 1;
        }
        return status;
    };
    auto failed = [](const std::string& why) {
        std::fprintf(stderr, "ballgame: %s\n", why.c_str());
        return 2;
    };
    if (mode == DisplayMode::Window) return HostRunner::StartUp(steps, play, failed);
    return steps.RunAll(error) ? play() : failed(error);
}