/*
 * Finds the designer data by testing a short list of folders built from the program's own folder.
 * LocateAssets stops at the first that holds the marker file and records each place it tries, and
 * NotFoundMessage turns that record into the error text.
 */
#include "app/AssetLocation.h"

#include <system_error>

namespace {
constexpr const char* MARKER = "levels.json";  // every data folder has it: the level dimensions
}

std::string AssetLocation::NotFoundMessage() const {
    std::string message = "no designer data (" + std::string(MARKER) + ") found; looked in: ";
    for (std::size_t i = 0; i < looked.size(); ++i) message += (i ? ", " : "") + looked[i].string();
    if (looked.empty()) message += "nowhere (the program's own folder is unknown)";
    return message + " (give the folder with --assets DIR)";
}

AssetLocation LocateAssets(const std::filesystem::path& programFolder) {
    AssetLocation location;
    // With no program folder both fields stay empty, which NotFoundMessage words as "nowhere".
    if (programFolder.empty()) return location;
    const std::filesystem::path candidates[] = {
        programFolder / ".." / "share" / "ballgame",  // installed: bin/ballgame and share/ballgame/
        programFolder / ".." / ".." / "assets",       // a build tree: build/<preset>/ballgame
    };
    for (const auto& candidate : candidates) {
        // Folds the ".." parts as text: /usr/bin gives /usr/share/ballgame.
        const std::filesystem::path place = candidate.lexically_normal();
        location.looked.push_back(place);
        // With an error code a missing or unreadable place counts as not found instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(place / MARKER, error)) {
            location.found = place;
            break;
        }
    }
    return location;
}
