#include "platform/core/Paths.h"

#include <cstdlib>
#include <system_error>

namespace {
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ballgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ballgame";
    return std::filesystem::current_path() / "ballgame-data";
}
}  // namespace

const std::filesystem::path& Paths::PersistentDataPath() const {
    if (m_data.empty()) m_data = DefaultDataPath();
    std::error_code ignored;
    std::filesystem::create_directories(m_data, ignored);
    return m_data;
}

void Paths::SetPersistentDataPath(std::filesystem::path path) { m_data = std::move(path); }
