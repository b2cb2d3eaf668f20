// FileWatcher: notices files that change on disk, for tools that reload
// data while the program runs. It compares each file's modification time and
// size between polls (no threads, no operating-system hooks), and reports a
// change only once the file has held still for one poll, so a file caught in
// the middle of being saved is not read half-written.
//
//     FileWatcher watcher;
//     watcher.WatchFolder("assets/sounds", ".json");
//     for (const auto& file : watcher.Poll()) Reload(file);   // every half second or so
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class FileWatcher {
public:
    // --- what to watch; the files as they are now count as unchanged
    /// One file; it may not exist yet (its appearing is a change).
    void Watch(const std::filesystem::path& file);
    /// Every file directly in `folder` whose extension is `extension` (".txt"), files added later included.
    void WatchFolder(const std::filesystem::path& folder, std::string extension);

    /// The files that changed, appeared or disappeared since they were last
    /// reported (or first seen), in path order. Never throws: a file that
    /// cannot be read counts as missing.
    std::vector<std::filesystem::path> Poll();

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::filesystem::path& file);
    std::vector<std::filesystem::path> Listed() const;

    std::vector<std::filesystem::path> m_files;
    std::vector<std::pair<std::filesystem::path, std::string>> m_folders;
    std::map<std::filesystem::path, Stamp> m_reported;  // as last reported, or first seen
    std::map<std::filesystem::path, Stamp> m_seen;      // as seen by the last poll
};
