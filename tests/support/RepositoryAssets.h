// RepositoryAssets: where the shipped designer data lies, for tests and benchmarks.
#pragma once

#include <cstdlib>
#include <filesystem>

/// The repository's assets/ folder: BALLGAME_SOURCE_DIR (set by ctest) or
/// found from this file's own place in the tree.
inline std::filesystem::path RepositoryAssets() {
    if (const char* source = std::getenv("BALLGAME_SOURCE_DIR")) return std::filesystem::path(source) / "assets";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}
