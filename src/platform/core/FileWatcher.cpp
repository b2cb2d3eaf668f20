// FileWatcher: stamps of files compared between polls.
#include "platform/core/FileWatcher.h"

#include <algorithm>
#include <system_error>

// Detects file changes by comparing stamps, with polling as the only trigger. Watching records a
// baseline in both maps; each poll then restamps every listed file, using the last poll's stamp to
// judge steadiness and the last reported one to judge change.
FileWatcher::Stamp FileWatcher::StampOf(const std::filesystem::path& file) {
    std::error_code error;
    Stamp stamp;
    if (!std::filesystem::is_regular_file(file, error)) return stamp;
    stamp.time = std::filesystem::last_write_time(file, error);
    // Returns a blank stamp, not the half-filled one, so that all unreadable files compare equal
    // to a missing one.
    if (error) return {};
    stamp.size = std::filesystem::file_size(file, error);
    if (error) return {};
    stamp.exists = true;
    return stamp;
}

std::vector<std::filesystem::path> FileWatcher::Listed() const {
    std::vector<std::filesystem::path> files = m_files;
    for (const auto& [folder, extension] : m_folders) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() == extension) files.push_back(it->path());
        }
    }
    // Files seen before stay listed, so their going away is noticed.
    for (const auto& [file, stamp] : m_reported) files.push_back(file);
    // unique drops only adjacent duplicates, so the sort must come first; it also gives Poll its
    // path order.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

void FileWatcher::Watch(const std::filesystem::path& file) {
    m_files.push_back(file);
    m_reported[file] = m_seen[file] = StampOf(file);
}

void FileWatcher::WatchFolder(const std::filesystem::path& folder, std::string extension) {
    m_folders.emplace_back(folder, std::move(extension));
    for (const std::filesystem::path& file : Listed()) {
        // Keeps an existing baseline, or a change still waiting to be reported would be lost.
        if (m_reported.count(file)) continue;
        m_reported[file] = m_seen[file] = StampOf(file);
    }
}

std::vector<std::filesystem::path> FileWatcher::Poll() {
    std::vector<std::filesystem::path> changed;
    for (const std::filesystem::path& file : Listed()) {
        const Stamp now = StampOf(file);
        const auto seen = m_seen.find(file);
        const bool steady = seen != m_seen.end() && seen->second == now;
        m_seen[file] = now;
        const auto reported = m_reported.find(file);
        // A file new to the watcher was absent when it was last reported.
        const Stamp before = reported == m_reported.end() ? Stamp{} : reported->second;
        // Size 10 saved as 20: the first poll finds 10 in m_seen and waits, the second finds 20
        // and reports.
        if (now == before || !steady) continue;
        m_reported[file] = now;
        changed.push_back(file);
    }
    return changed;
}
