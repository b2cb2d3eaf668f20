// Paths: where the game keeps its files on this machine.
#pragma once

#include <filesystem>
#include <string>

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

    /// Makes `folder` (and its parents) when missing; false with the reason in
    /// `problem` ("is a file, not a folder", "cannot be made: ..."). Never throws.
    static bool PrepareFolder(const std::filesystem::path& folder, std::string& problem);
    /// PrepareFolder, then proves that new files can be made in it by making
    /// and removing one ("is on a read-only disk", "takes no new files: ...").
    static bool PrepareWritableFolder(const std::filesystem::path& folder, std::string& problem);

private:
    mutable std::filesystem::path m_data;
    std::filesystem::path m_assets = "assets";
};
