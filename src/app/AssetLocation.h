// AssetLocation: where the designer data is found when no --assets is given.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct AssetLocation {
    std::filesystem::path found;               // empty when no place held the data
    std::vector<std::filesystem::path> looked;  // every place tried, in order

    /// "no designer data (levels.json) found; looked in: A, B".
    std::string NotFoundMessage() const;
};

/// The places the game's data may live relative to the program's folder, in
/// order: an installation (`../share/ballgame` beside `bin/`), then a build
/// tree inside the checkout (`build/<preset>/` two levels under `assets/`).
/// A place counts when it holds levels.json.
AssetLocation LocateAssets(const std::filesystem::path& programFolder);
