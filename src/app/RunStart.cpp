#include "app/RunStart.h"

#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

void PrepareEngine(Engine& engine, const CommandLine& options) {
    if (options.seed) engine.random.Seed(*options.seed);
    if (!options.dataDir.empty()) engine.paths.SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) engine.paths.SetAssetsPath(options.assetsDir);
    engine.prefs.Load(engine.paths.PersistentDataPath() / "prefs.json", engine.log);
}

DisplayMode ChooseDisplay(const CommandLine& options) {
    if (options.headless) return DisplayMode::Headless;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string(driver) == "offscreen" ? DisplayMode::Offscreen : DisplayMode::Window;
}

std::unique_ptr<Audio> OpenAudio(Engine& engine, DisplayMode mode) {
    return mode == DisplayMode::Headless ? Audio::CreateNull(&engine.log)
                                         : Audio::Open(engine.log, nullptr, engine.paths.AssetsPath() / "openal.conf");
}
