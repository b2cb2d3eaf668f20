#include "platform/core/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ballgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ballgame";
    return std::filesystem::current_path() / "ballgame-data";
}

/// The nearest part of `path` (itself or a parent) that exists and is not a folder, or "".
std::filesystem::path FileInTheWay(const std::filesystem::path& path) {
    std::error_code error;
    for (std::filesystem::path p = path; !p.empty(); p = p.parent_path()) {
        const auto status = std::filesystem::status(p, error);
        if (std::filesystem::exists(status)) return std::filesystem::is_directory(status) ? std::filesystem::path() : p;
        if (p == p.parent_path()) break;
    }
    return {};
}
}  // namespace

const std::filesystem::path& Paths::PersistentDataPath() const {
    if (m_data.empty()) m_data = DefaultDataPath();
    // Made once: every file of the folder asks for it, and each look at the disk is a system call.
    if (!m_dataMade) {
        std::error_code error;
        std::filesystem::create_directories(m_data, error);
        m_dataMade = !error;  // a folder that could not be made is tried again at the next use
    }
    return m_data;
}

void Paths::SetPersistentDataPath(std::filesystem::path path) {
    m_data = std::move(path);
    m_dataMade = false;
}

bool Paths::PrepareFolder(const std::filesystem::path& folder, std::string& problem) {
    if (const std::filesystem::path file = FileInTheWay(folder); !file.empty()) {
        problem = file == folder ? "is a file, not a folder" : file.string() + " is a file, not a folder";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        problem = "cannot be made: " + error.message();
        return false;
    }
    problem.clear();
    return true;
}

bool Paths::PrepareWritableFolder(const std::filesystem::path& folder, std::string& problem) {
    if (!PrepareFolder(folder, problem)) return false;
    // Asking for permission is not enough (a read-only disk, an administrator): try a file.
    const std::filesystem::path probe = folder / (".ballgame-write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int why = errno;
        problem = why == EROFS ? "is on a read-only disk" : std::string("takes no new files: ") + std::strerror(why);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    problem.clear();
    return true;
}
