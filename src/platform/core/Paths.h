// Paths: where the game keeps its files on this machine.
#pragma once

#include <filesystem>

class Paths {
public:
    /// The persistent data folder (save file, preferences, screenshots).
    /// Defaults to $XDG_DATA_HOME/ballgame or ~/.local/share/ballgame; the
    /// folder is created on first use.
    const std::filesystem::path& PersistentDataPath() const;
    /// Overrides the data folder (--data-dir).
    void SetPersistentDataPath(std::filesystem::path path);

    /// The designer data folder: --assets, or the one the program finds beside itself.
    const std::filesystem::path& AssetsPath() const { return m_assets; }
    void SetAssetsPath(std::filesystem::path path) { m_assets = std::move(path); }

private:
    mutable std::filesystem::path m_data;
    std::filesystem::path m_assets = "assets";
};
