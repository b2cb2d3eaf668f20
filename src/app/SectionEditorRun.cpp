// SectionEditorRun: the editor's session, alternating the editor's scene and plays of the section.
#include "app/SectionEditorRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <random>

#include "app/CommandLine.h"
#include "app/GameAssembly.h"
#include "app/GameHost.h"
#include "app/RunStart.h"
#include "app/SectionFile.h"
#include "app/assets/GameAssets.h"
#include "app/assets/LevelData.h"
#include "app/assets/LookData.h"
#include "app/assets/TuningData.h"
#include "editor/PlaytestWatch.h"
#include "editor/SectionDocument.h"
#include "editor/SectionEditor.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/StdStreams.h"
#include "platform/core/StopSignal.h"
#include "platform/core/Scene.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/Display.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float FIXED_FRAME = 1.0f / 60.0f;
// Half a second at FIXED_FRAME.
constexpr long REPLAY_TAIL_FRAMES = 30;     // frames after a replay's last tap
// Ten seconds at FIXED_FRAME.
constexpr long DEFAULT_FIXED_FRAMES = 600;  // offscreen or headless without a replay

/// What the session does next, set by the editor's and the play's callbacks.
enum class Next { Edit, Play, Leave };

// What outlives a single scene. Edit and Play each build a scene, run it and drop it, while the
// document, the file and `next` stay here, so edits survive a play. The options, engine and host
// are references and must outlive the session.
struct Session {
    const CommandLine& options;
    Engine& engine;
    GameHost& host;
    DisplayMode mode;
    LevelSetting settings;
    SectionFile file;
    SectionDocument document;
    // A copy of the grid taken when play is asked for, since the editor's scene is dropped before
    // Play reads it.
    SectionGrid toPlay;
    Next next = Next::Edit;
    // Compared with the number of the frame about to run. Window mode leaves it at -1 and does not
    // read it.
    long frameBudget = -1;  // fixed frames: the last frame to run
    // Points at a local of Run and is set only while that runner is running; Switch tests it
    // because the fixed-frame loop has no runner.
    DesktopRunner* runner = nullptr;
    bool windowClosed = false;  // the window's run ended without the editor's own command (closed, frames out)
    Texture capture;

    Session(const CommandLine& o, GameHost& h, DisplayMode m, LevelSetting s, SectionFile f)
        : options(o), engine(h.GetEngine()), host(h), mode(m), settings(s), file(std::move(f)) {}

    /// Leaves the current scene at the end of this frame.
    void Switch(Next what) {
        next = what;
        if (runner) runner->RequestQuit();
    }

    /// Runs `scene` until it asks to switch; false when the window closed or the frames ran out.
    bool Run(Scene& scene) {
        // A switch is seen as a change of `next` from its value on entry, so the caller must have
        // `next` at its own scene's value first. Asking for the scene already running would not
        // end a fixed-frame run.
        const Next before = next;
        if (mode == DisplayMode::Window) {
            DesktopRunner desktop(*host.GetDisplay().GetWindow(), engine);
            desktop.SetKeyboard(&host.GetDisplay().GetKeyboard());
            desktop.SetTouchSource(host.LiveTouches());
            runner = &desktop;
            desktop.Run(scene, options.frames);
            runner = nullptr;
            // The runner also returns when the window closes, the frames run out or it is stopped.
            // Only a changed `next` without a stop counts as a switch. A stop is kept out of
            // windowClosed because RunSectionEditor asks the stop signal about it separately.
            const bool switched = next != before && !desktop.Stopped();
            if (!switched && !desktop.Stopped()) windowClosed = true;
            return switched;
        }
        // Play starts its scene itself before calling Run, while Edit leaves it to this line.
        if (!scene.Started()) scene.Start();
        while (next == before) {
            // FrameCount() + 1 is the frame about to run, so the budget is inclusive: with 600,
            // frame 600 runs and frame 601 does not.
            const long frame = engine.clock.FrameCount() + 1;
            if (frame > frameBudget || stop_signal::Requested()) return false;
            const bool wanted = std::find(options.captures.begin(), options.captures.end(), frame) !=
                                options.captures.end();
            // The capture has to be requested before the frame is run and can be saved only after
            // it, when the texture holds the picture.
            if (wanted) host.GetDisplay().GetRenderer().CaptureNextFrame(&capture);
            scene.RunFrame(FIXED_FRAME);
            if (wanted) SaveCapture(frame);
        }
        return true;
    }

    void SaveCapture(long frame) {
        const std::filesystem::path dir = options.captureDir.empty() ? engine.paths.PersistentDataPath()
                                                                     : std::filesystem::path(options.captureDir);
        char name[32];
        // Zero padding keeps the files in frame order when sorted by name: frame 42 becomes
        // frame-00042.png.
        std::snprintf(name, sizeof name, "frame-%05ld.png", frame);
        std::string error;
        std::error_code ignored;  // a folder that cannot be made shows as the write's error
        std::filesystem::create_directories(dir, ignored);
        if (WritePng(dir / name, capture, false, error)) engine.log.Info("ballgame: saved " + (dir / name).string());
        else engine.log.Warning("ballgame: could not save frame " + std::to_string(frame) + ": " + error);
    }

    // --- the editor's scene

    void Save(SectionDocument& doc) {
        std::string message;
        const bool saved = SaveSectionFile(file, doc.grid, settings, message);
        // The saved copy moves on only after a successful write, so a refused save leaves the
        // edits counted as unsaved.
        if (saved) doc.saved = doc.grid;
        doc.Tell(message, !saved);
        (saved ? StdOut() : StdErr()) << "ballgame: " << message << "\n";
    }

    bool Edit() {
        Scene& scene = host.NewScene();
        GameObject& root = scene.CreateObject("SectionEditor");
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetReferenceResolution({static_cast<float>(SectionView::WIDTH), static_cast<float>(SectionView::HEIGHT)});
        GameObject& picture = scene.CreateObject("Picture", &root.GetTransform());
        picture.AddComponent<RectTransform>().Stretch();
        Image& image = picture.AddComponent<Image>();
        SectionEditor& editor = root.AddComponent<SectionEditor>();
        editor.SetSettings(settings);
        // The editor works on the session's document, not a copy, so dropping this scene loses no
        // edits.
        editor.SetDocument(&document);
        editor.SetImage(&image);
        // The callbacks capture the session, which outlives the scene. They only record what comes
        // next; the scene is dropped further down, after Run has returned, never from inside its
        // own callback.
        editor.SetHost({.save = [this](SectionDocument& doc) { Save(doc); },
                        .play = [this](const SectionGrid& grid) {
                            toPlay = grid;
                            Switch(Next::Play);
                        },
                        .leave = [this] { Switch(Next::Leave); }});
        const bool running = Run(scene);
        host.DropScene();
        return running;
    }

    // --- a play of the section: a level of this section alone

    bool Play() {
        next = Next::Play;
        // Tuning and look are read from disk again for each play, so changes to those files show
        // in the next one. The level data is not loaded but filled in below from the one section.
        GameAssets assets;
        AssetReport report;
        LoadTuning(engine.paths.AssetsPath(), assets.tuning, report);
        LoadLook(engine.paths.AssetsPath(), assets.look, report);
        if (!report.Empty()) {
            document.Tell("cannot play: " + report.ToString(), true);
            StdErr() << report.ToString();
            // Data that cannot be loaded does not end the session: with `next` back at Edit and
            // true returned, the main loop opens the editor again, where the message is shown.
            next = Next::Edit;
            return true;
        }
        // The name joins the file's stem and the section's name: section "gap" of easy.txt becomes
        // "easy/gap".
        const Section section = toPlay.ToSection(file.path.stem().string() + "/" + file.sectionName);
        assets.levels.settings = settings;
        SectionDatabase& db = assets.levels.database;
        db.SetSettings(settings);
        // The same section goes into the beginner tracks and into both pools, so whichever of them
        // the level draws from, it gets this section.
        db.SetBeginnerTracks({SectionDatabase::PreMadeTrack{{section}}});
        db.SetEasySections({section});
        db.SetNormalSections({section});

        // The play keeps its progress in a folder of its own: the designer's save is not touched.
        const std::filesystem::path saved = engine.paths.PersistentDataPath();
        const std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / ("ballgame-section-play-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(scratch);
        // Redirected before the game is assembled, so that what the game reads or writes through
        // this path from its first moment on stays in the scratch folder.
        engine.paths.SetPersistentDataPath(scratch);
        bool running = true;
        {
            host.SetAssets(std::move(assets));
            Game& game = host.Assemble();
            Scene& scene = host.GetScene();
            PlaytestWatch& watch = scene.CreateObject("PlaytestWatch").AddComponent<PlaytestWatch>();
            watch.SetOnEnded([this] { Switch(Next::Edit); });
            // The scene has to be running before StartLevel is called on the manager; Run then
            // sees it as started and does not start it again.
            scene.Start();
            game.manager->StartLevel();  // straight into play: no main menu
            running = Run(scene);
            host.DropScene();
        }
        // Restored only after DropScene, so anything the game writes while its scene is torn down
        // still goes to the scratch folder.
        engine.paths.SetPersistentDataPath(saved);
        std::error_code ignored;
        // A scratch folder that cannot be removed is left behind rather than ending the session
        // with an exception.
        std::filesystem::remove_all(scratch, ignored);
        document.Tell("back from playing \"" + file.sectionName + "\"", false);
        return running;
    }
};

}  // namespace

// The level setting and the section file are read before the host is opened, so bad input returns
// 2 before then. After that the session alternates Edit and Play until the editor is left, the
// window closes, the frames run out or a stop is requested.
int RunSectionEditor(const CommandLine& options) {
    Engine engine;
    const DisplayMode mode = ChooseDisplay(options);
    // The editor and its plays: sound, recorded haptics, no outside clients, no run tools.
    HostOptions hostOptions = HostOptionsFrom(options, mode);
    hostOptions.window.title = "ballgame section editor";
    hostOptions.bot = false;
    hostOptions.record.clear();
    hostOptions.startLevel = 0;
    hostOptions.developerOverlays = false;
    hostOptions.rumble = false;
    hostOptions.services = false;
    GameHost host(engine, hostOptions);

    LevelSetting settings;
    AssetReport report;
    if (!LoadLevelSetting(engine.paths.AssetsPath(), settings, report)) {
        StdErr() << report.ToString() << "ballgame: the section editor needs the level setting of "
                 << (engine.paths.AssetsPath() / "levels.json").generic_string() << "\n";
        return 2;
    }
    SectionFile file;
    std::string error;
    // Done before the file is opened, so remains of an interrupted write are gone by the time this
    // session writes.
    RemoveSectionFileLeftovers(options.editSection);
    if (!OpenSectionFile(options.editSection, options.sectionName, settings, file, error)) {
        StdErr() << error << "\nballgame: " << options.editSection << " cannot be edited\n";
        return 2;
    }

    if (!host.Open(error)) {
        std::fprintf(stderr, "ballgame: %s\n", error.c_str());
        return 2;
    }
    AssetReport sounds;
    // Sounds that fail to load are reported, and the session goes on without them.
    if (!host.LoadSounds(sounds)) StdErr() << sounds.ToString();

    // The section file is moved into the session, so from here on only session.file may be used.
    Session session(options, host, mode, settings, std::move(file));
    SectionDocument& doc = session.document;
    doc.title = session.file.displayName + "  = " + session.file.sectionName;
    doc.settingsLine = "level setting: sections " + std::to_string(settings.SectionWidth()) + " wide, " +
                       std::to_string(settings.SectionHeight()) + " rows; edges " +
                       std::to_string(settings.EdgesHeight()) + " rows";
    doc.Open(session.file.grid);
    if (!session.file.problems.Empty()) {
        // The same lines the game would refuse the file with; the file stays as it is until a sound save.
        StdErr() << session.file.problems.ToString();
        doc.Tell("the game refuses this file: " + session.file.problems.ToString() +
                     " It is not overwritten until you save a sound grid.",
                 true);
    } else if (!session.file.exists) {
        doc.Tell("new file: " + session.file.displayName + " is written when you save", false);
    } else if (!session.file.hasSection) {
        doc.Tell("new section \"" + session.file.sectionName + "\": added to the file when you save", false);
    }

    if (mode != DisplayMode::Window) {
        engine.clock.SetFixedFrameDelta(FIXED_FRAME);
        // An explicit frame count wins, then the replay's length, then the default. A replay whose
        // last tap is on frame 240 runs to frame 270; without a replay or a count the run ends
        // after frame 600.
        session.frameBudget = options.frames >= 0    ? options.frames
                              : options.replay.empty() ? DEFAULT_FIXED_FRAMES
                                                       : host.Replay().LastFrame() + REPLAY_TAIL_FRAMES;
    }
    bool running = true;
    // Each pass is one whole scene. Edit, Play, Edit, Leave takes three passes, and a false result
    // ends the loop whatever `next` holds.
    while (running && session.next != Next::Leave) {
        running = session.next == Next::Play ? session.Play() : session.Edit();
    }
    // Ended from outside with edits not saved: they are kept beside the file, never lost.
    if ((stop_signal::Requested() || session.windowClosed) && doc.Unsaved())
        StdErr() << "ballgame: "
                 << KeepUnsavedGrid(session.file, doc.grid,
                                     stop_signal::Requested() ? stop_signal::Name() : "closing the window")
                  << "\n";
    // Closing the window, running out of frames and a stop signal return 0 as well.
    return 0;
}
