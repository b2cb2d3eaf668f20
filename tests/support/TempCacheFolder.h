// TempCacheFolder: points the disk cache at a fresh folder of its own for one
// test, and back to what it was after (the folder goes too).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

struct TempCacheFolder {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ballgame-cache-test-" + std::to_string(getpid()));
    std::string before;
    bool had = false;

    TempCacheFolder() {
        if (const char* set = std::getenv("BALLGAME_CACHE_DIR")) {
            had = true;
            before = set;
        }
        std::filesystem::remove_all(folder);
        setenv("BALLGAME_CACHE_DIR", folder.c_str(), 1);
    }
    ~TempCacheFolder() {
        if (had) setenv("BALLGAME_CACHE_DIR", before.c_str(), 1);
        else unsetenv("BALLGAME_CACHE_DIR");
        std::filesystem::remove_all(folder);
    }
    TempCacheFolder(const TempCacheFolder&) = delete;
    TempCacheFolder& operator=(const TempCacheFolder&) = delete;
    /// The one file in the folder.
    std::filesystem::path Only() const { return std::filesystem::directory_iterator(folder)->path(); }
};
