// OpenALLibrary: the OpenAL functions the sound device is played with, in one
// table filled the first time a sound device is opened. The program is not
// linked against OpenAL, so a headless run (silent by design) never loads it
// nor the sound servers' libraries it brings. The browser build links the
// compiler's OpenAL in, and the table points at it directly.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

// Every OpenAL function the backend calls: one added here is loaded with the rest.
#define BALLGAME_AL_FUNCTIONS(X)                                                                                     \
    X(alcOpenDevice) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) X(alcMakeContextCurrent)             \
    X(alcGetString) X(alcGetIntegerv) X(alcIsExtensionPresent) X(alcGetProcAddress) X(alGetError) X(alGenSources)    \
    X(alDeleteSources) X(alGenBuffers) X(alDeleteBuffers) X(alBufferData) X(alSourcei) X(alSourcef) X(alSource3f)    \
    X(alGetSourcei) X(alSourcePlay) X(alSourcePause) X(alSourceStop) X(alListenerf)

/// The OpenAL functions, each named as OpenAL names it: `al->alSourcePlay(...)`.
struct OpenALLibrary {
#define BALLGAME_AL_POINTER(name) decltype(&::name) name = nullptr;
    BALLGAME_AL_FUNCTIONS(BALLGAME_AL_POINTER)
#undef BALLGAME_AL_POINTER
};

/// The table, loading OpenAL on the first call (any thread; once). Null, with
/// `error` saying why, when OpenAL cannot be loaded; later calls answer the same.
const OpenALLibrary* LoadOpenAL(std::string& error);
