// RunStart: what the game's run and the section editor's session both start
// with: the engine set up from the options, the display mode chosen, the
// sound opened.
#pragma once

#include <memory>

#include "platform/desktop/Window.h"

struct CommandLine;
class Audio;
class Engine;

/// The seed, the data and assets folders from the options, then the switches from prefs.json.
void PrepareEngine(Engine& engine, const CommandLine& options);

/// Headless with --headless, offscreen when SDL_VIDEODRIVER=offscreen, else a window.
DisplayMode ChooseDisplay(const CommandLine& options);

/// The silent backend when headless, else the sound device with the game's short-buffer settings.
std::unique_ptr<Audio> OpenAudio(Engine& engine, DisplayMode mode);
