/*
 * Turns the parsed command line into what a session starts with. ChooseDisplay settles the display
 * mode first, because HostOptionsFrom stores it in the host's options and OpenAudio takes a mode
 * to choose between silence and a sound device.
 */
#include "app/RunStart.h"

#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

DisplayMode ChooseDisplay(const CommandLine& options) {
    if (options.headless) return DisplayMode::Headless;
    // getenv returns null for an unset variable, so the pointer is tested before a string is made
    // from it.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string(driver) == "offscreen" ? DisplayMode::Offscreen : DisplayMode::Window;
}

HostOptions HostOptionsFrom(const CommandLine& options, DisplayMode mode) {
    HostOptions host;
    host.seed = options.seed;
    host.dataDir = options.dataDir;
    host.assetsDir = options.assetsDir;
    host.display = mode;
    host.replay = options.replay;
    host.bot = options.autoplay;
    host.botStrength = options.autoplayStrength;
    host.record = options.record;
    host.startLevel = options.startLevel;
    host.developerOverlays = options.dev;
    host.reportEvery = options.reportEvery;
    return host;
}

std::unique_ptr<Audio> OpenAudio(Engine& engine, DisplayMode mode) {
    // Only headless is silent; an offscreen run still opens the sound device.
    return mode == DisplayMode::Headless ? Audio::CreateNull(&engine.log)
                                         : Audio::Open(engine.log, nullptr, SoundDeviceConfig(engine));
}

std::filesystem::path SoundDeviceConfig(const Engine& engine) { return engine.paths.AssetsPath() / "openal.conf"; }
