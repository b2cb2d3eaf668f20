// Version: the game's version, set once in the top CMakeLists.txt; the
// package and the desktop metadata carry the same one.
#pragma once

#ifndef BALLGAME_VERSION
#define BALLGAME_VERSION "0.0.0"
#endif

#ifndef BALLGAME_ID
#define BALLGAME_ID "org.ballgame.Ballgame"
#endif

inline constexpr const char* GAME_VERSION = BALLGAME_VERSION;
inline constexpr const char* GAME_ID = BALLGAME_ID;  // the desktop entry's, the icon's and the metadata's name
