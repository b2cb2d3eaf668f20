/*
 * Fills the table of SDL functions once, on the first call to LoadSdl or Sdl, and keeps the
 * outcome, so a failed load is not tried again.
 */
#include "platform/sdl/SdlLibrary.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/SharedLibrary.h"

namespace {
constexpr const char* SDL_SONAME = "libSDL2-2.0.so.0";  // SDL2's stable ABI, as its own loaders name it

struct LoadedSdl {
    SdlLibrary table;
    bool loaded = false;
    std::string error;
};

LoadedSdl Load() {
    LoadedSdl sdl;
#ifdef __EMSCRIPTEN__
#define BALLGAME_SDL_LINKED(name) sdl.table.name = &::name;
    BALLGAME_SDL_FUNCTIONS(BALLGAME_SDL_LINKED)
#undef BALLGAME_SDL_LINKED
#else
    void* library = OpenSharedLibrary(SDL_SONAME, sdl.error);
    if (!library) return sdl;
// The first function not found ends the load with `loaded` still false, so a partly filled table
// is never handed out.
#define BALLGAME_SDL_FIND(name) \
    if (!FindFunction(library, SDL_SONAME, #name, sdl.table.name, sdl.error)) return sdl;
    BALLGAME_SDL_FUNCTIONS(BALLGAME_SDL_FIND)
#undef BALLGAME_SDL_FIND
#endif
    sdl.loaded = true;
    return sdl;
}

const LoadedSdl& Loaded() {
    // A local static is initialised once even when threads race to it; the others wait.
    static const LoadedSdl sdl = Load();
    return sdl;
}
}  // namespace

const SdlLibrary* LoadSdl(std::string& error) {
    const LoadedSdl& sdl = Loaded();
    // On success `error` keeps whatever it held.
    if (!sdl.loaded) error = sdl.error;
    return sdl.loaded ? &sdl.table : nullptr;
}

const SdlLibrary& Sdl() {
    const LoadedSdl& sdl = Loaded();
    if (!sdl.loaded) {
        std::fprintf(stderr, "ballgame: SDL was used before it was loaded: %s\n", sdl.error.c_str());
        std::abort();
    }
    return sdl.table;
}
