// SdlLibrary: the SDL2 functions the engine calls, in one table filled the
// first time a window, live touches, a rumble motor or a message box asks for
// SDL. The program is not linked against SDL: a headless run never asks, so
// it never loads SDL nor the fifty libraries SDL brings (X11, Wayland,
// PulseAudio, ALSA, D-Bus, ...). The browser build links SDL in, and the table
// points at it directly.
#pragma once

#include <SDL.h>

#include <string>

// Every SDL function the engine calls: one added here is loaded with the rest.
#define BALLGAME_SDL_FUNCTIONS(X)                                                                                   \
    X(SDL_GetError) X(SDL_SetHint) X(SDL_WasInit) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_Delay)            \
    X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) X(SDL_PollEvent) X(SDL_WaitEventTimeout)            \
    X(SDL_GetCurrentVideoDriver) X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowSize)                      \
    X(SDL_GetWindowFromID) X(SDL_GetWindowDisplayIndex) X(SDL_GetDisplayDPI) X(SDL_SetWindowFullscreen)             \
    X(SDL_ShowSimpleMessageBox) X(SDL_GL_LoadLibrary) X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext)                \
    X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent) X(SDL_GL_SwapWindow) X(SDL_GL_SetSwapInterval)                    \
    X(SDL_GL_GetDrawableSize) X(SDL_NumJoysticks) X(SDL_IsGameController) X(SDL_GameControllerOpen)                 \
    X(SDL_GameControllerClose) X(SDL_GameControllerName) X(SDL_GameControllerHasRumble)                             \
    X(SDL_GameControllerRumble) X(SDL_GameControllerGetJoystick) X(SDL_JoystickInstanceID) X(SDL_NumHaptics)        \
    X(SDL_HapticOpen) X(SDL_HapticClose) X(SDL_HapticRumbleSupported) X(SDL_HapticRumbleInit) X(SDL_HapticRumblePlay)

/// The SDL functions, each named as SDL names it: `sdl->SDL_CreateWindow(...)`.
struct SdlLibrary {
#define BALLGAME_SDL_POINTER(name) decltype(&::name) name = nullptr;
    BALLGAME_SDL_FUNCTIONS(BALLGAME_SDL_POINTER)
#undef BALLGAME_SDL_POINTER
};

/// The table, loading SDL on the first call (any thread; once). Null, with
/// `error` saying why, when SDL cannot be loaded; later calls answer the same.
const SdlLibrary* LoadSdl(std::string& error);

/// The table, for code that runs only once LoadSdl has succeeded: a window,
/// a rumble motor or an SDL event exists. Aborts otherwise.
const SdlLibrary& Sdl();
