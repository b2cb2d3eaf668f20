#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/assets/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/Display.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr long kHeadlessDefaultFrames = 600;

void PrepareEngine(Engine& engine, const CommandLine& options) {
    if (options.seed) engine.random.Seed(*options.seed);
    if (!options.dataDir.empty()) engine.paths.SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) engine.paths.SetAssetsPath(options.assetsDir);
    engine.prefs.Load(engine.paths.PersistentDataPath() / "prefs.json", engine.log);
}
// The window (or, with SDL_VIDEODRIVER=offscreen, an invisible GL context)
// and the real-time loop until the window closes or --frames have run.
int RunWindowed(Engine& engine, Scene& scene, const CommandLine& options) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const DisplayMode mode =
        driver && std::string(driver) == "offscreen" ? DisplayMode::Offscreen : DisplayMode::Window;
    std::string error;
    auto display = Display::Open(engine, mode, WindowSettings{}, error);
    if (!display) {
        std::fprintf(stderr, "ballgame: %s\n", error.c_str());
        return 1;
    }
    display->Attach(scene);
    if (!Camera::Main(scene)) scene.CreateObject("Main Camera").AddComponent<Camera>();
    DesktopRunner runner(*display->GetWindow(), engine);
    runner.SetKeyboard(&display->GetKeyboard());
    const long frames = runner.Run(scene, options.frames);
    scene.SetApplicationPaused(true);
    engine.prefs.Save(engine.log);
    engine.log.Info("ballgame: ran " + std::to_string(frames) + " frames");
    return 0;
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
    if (options.checkAssets) {
        Paths paths;  // the same default folder the game reads
        if (!options.assetsDir.empty()) paths.SetAssetsPath(options.assetsDir);
        return RunAssetCheck(paths.AssetsPath(), std::cout, std::cerr);
    }

    Engine engine;
    PrepareEngine(engine, options);
    Scene scene(engine);

    if (!options.headless) return RunWindowed(engine, scene, options);
    engine.clock.SetFixedFrameDelta(kHeadlessFrame);
    const long frames = options.frames >= 0 ? options.frames : kHeadlessDefaultFrames;
    scene.Start();
    for (long i = 0; i < frames; ++i) scene.RunFrame(kHeadlessFrame);
    scene.SetApplicationPaused(true);
    engine.prefs.Save(engine.log);
    engine.log.Info("ballgame: ran " + std::to_string(frames) + " frames headless");
    return 0;
}
