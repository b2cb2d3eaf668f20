// Paths: where the game keeps its files on this machine.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class Paths {
public:
    /// The persistent data folder (save file, preferences, screenshots).
    /// Defaults to $XDG_DATA_HOME/ballgame or ~/.local/share/ballgame; the
    /// folder is created on first use (again at the next use when it could not be).
    const std::filesystem::path& PersistentDataPath() const;
    /// Overrides the data folder (--data-dir).
    void SetPersistentDataPath(std::filesystem::path path);

    /// Why the data folder's files will not outlive the application; empty
    /// when they will. Set by a host whose storage may refuse them (the
    /// browser's); the interface tells the player.
    const std::string& PersistenceProblem() const { return m_persistenceProblem; }
    void SetPersistenceProblem(std::string_view problem) {
        if (problem != m_persistenceProblem) m_persistenceProblem.assign(problem.data(), problem.size());
    }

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
    mutable bool m_dataMade = false;  // m_data was made (or found) by PersistentDataPath
    std::filesystem::path m_assets = "assets";
    std::string m_persistenceProblem;
};
