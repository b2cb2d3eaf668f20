#include "platform/core/Prefs.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

void Prefs::Load(const std::filesystem::path& file, Log& log) {
    m_file = file;
    m_values.clear();
    m_dirty = false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.Warning(file.string() + ": preferences are damaged (not a JSON object); starting from defaults");
        return;
    }
    std::string skipped;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
            value.get<long long>() <= std::numeric_limits<int>::max()) {
            m_values[key] = value.get<int>();
        } else {
            skipped += skipped.empty() ? key : ", " + key;
        }
    }
    if (!skipped.empty())
        log.Warning(file.string() + ": ignored preferences that are not whole numbers: " + skipped);
}

bool Prefs::Save(Log& log) {
    if (!m_dirty || m_file.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_values) doc[key] = value;
    // Write beside the file and rename, so a crash mid-write never leaves half a file.
    const auto temp = std::filesystem::path(m_file.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) {
            log.Warning(temp.string() + ": could not write preferences");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, m_file, error);
    if (error) {
        log.Warning(m_file.string() + ": could not save preferences: " + error.message());
        return false;
    }
    m_dirty = false;
    return true;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? fallback : found->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    auto [it, inserted] = m_values.try_emplace(key, value);
    if (inserted || it->second != value) m_dirty = true;
    it->second = value;
}

void Prefs::DeleteKey(const std::string& key) {
    if (m_values.erase(key)) m_dirty = true;
}
