// TempShippedFolder: points the game's shipped folder (the entries made when
// it was built) at a fresh folder of its own for one test, and back to what
// it was after (the folder goes too).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

struct TempShippedFolder {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ballgame-shipped-test-" + std::to_string(getpid()));
    std::string before;
    bool had = false;

    TempShippedFolder() {
        if (const char* set = std::getenv("BALLGAME_SHIPPED_DIR")) {
            had = true;
            before = set;
        }
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("BALLGAME_SHIPPED_DIR", folder.c_str(), 1);
    }
    ~TempShippedFolder() {
        if (had) setenv("BALLGAME_SHIPPED_DIR", before.c_str(), 1);
        else unsetenv("BALLGAME_SHIPPED_DIR");
        std::filesystem::remove_all(folder);
    }
    TempShippedFolder(const TempShippedFolder&) = delete;
    TempShippedFolder& operator=(const TempShippedFolder&) = delete;
};
