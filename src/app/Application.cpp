#include "app/Application.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/assets/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr long kHeadlessDefaultFrames = 600;

void PrepareEngine(Engine& engine, const CommandLine& options) {
    if (options.seed) engine.random.Seed(*options.seed);
    if (!options.dataDir.empty()) engine.paths.SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) engine.paths.SetAssetsPath(options.assetsDir);
    engine.prefs.Load(engine.paths.PersistentDataPath() / "prefs.json", engine.log);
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

    if (!options.headless) engine.log.Info("ballgame: no window backend yet; running headless");
    engine.clock.SetFixedFrameDelta(kHeadlessFrame);
    const long frames = options.frames >= 0 ? options.frames : kHeadlessDefaultFrames;
    scene.Start();
    for (long i = 0; i < frames; ++i) scene.RunFrame(kHeadlessFrame);
    scene.SetApplicationPaused(true);
    engine.prefs.Save(engine.log);
    engine.log.Info("ballgame: ran " + std::to_string(frames) + " frames headless");
    return 0;
}
