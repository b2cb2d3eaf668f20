/*
 * Fills the table of OpenAL functions on the first LoadOpenAL call, from linked symbols in the
 * browser build and from the shared library elsewhere, and keeps that outcome for later calls.
 */
#include "platform/audio/OpenALLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
constexpr const char* OPENAL_SONAME = "libopenal.so.1";  // OpenAL Soft's stable ABI

struct LoadedOpenAL {
    OpenALLibrary table;
    bool loaded = false;
    std::string error;
};

LoadedOpenAL Load() {
    LoadedOpenAL al;
#ifdef __EMSCRIPTEN__
#define BALLGAME_AL_LINKED(name) al.table.name = &::name;
    BALLGAME_AL_FUNCTIONS(BALLGAME_AL_LINKED)
#undef BALLGAME_AL_LINKED
#else
    void* library = OpenSharedLibrary(OPENAL_SONAME, al.error);
    if (!library) return al;
// One function not found returns with loaded still false, so LoadOpenAL does not hand out a
// half-filled table.
#define BALLGAME_AL_FIND(name) \
    if (!FindFunction(library, OPENAL_SONAME, #name, al.table.name, al.error)) return al;
    BALLGAME_AL_FUNCTIONS(BALLGAME_AL_FIND)
#undef BALLGAME_AL_FIND
#endif
    al.loaded = true;
    return al;
}
}  // namespace

const OpenALLibrary* LoadOpenAL(std::string& error) {
    static const LoadedOpenAL al = Load();
    if (!al.loaded) error = al.error;
    return al.loaded ? &al.table : nullptr;
}
