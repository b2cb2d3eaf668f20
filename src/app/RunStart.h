// RunStart: what the game's run and the section editor's session both start
// with: the host's options from the command line, the display mode chosen,
// the sound opened.
#pragma once

#include <filesystem>
#include <memory>

#include "app/GameHost.h"
#include "platform/desktop/Window.h"

struct CommandLine;
class Audio;
class Engine;

/// Headless with --headless, offscreen when SDL_VIDEODRIVER=offscreen, else a window.
DisplayMode ChooseDisplay(const CommandLine& options);

/// The host's options from the command line, for `mode`: the seed, the folders,
/// the touch source, the start level, the overlays and the bot. The run report's
/// writer is the caller's to open and set.
HostOptions HostOptionsFrom(const CommandLine& options, DisplayMode mode);

/// The silent backend when headless, else the sound device with the game's short-buffer settings.
std::unique_ptr<Audio> OpenAudio(Engine& engine, DisplayMode mode);
/// The game's short-buffer settings for the sound device (in the assets folder).
std::filesystem::path SoundDeviceConfig(const Engine& engine);
