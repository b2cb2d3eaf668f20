#include "platform/core/Prefs.h"

#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/FileStore.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace {
/// The value as an int, when it is a whole number that fits one.
bool FitsInt(const nlohmann::json& value, int& out) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (value.is_number_integer()) {
        const std::int64_t v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    } else {
        return false;
    }
    out = value.get<int>();
    return true;
}
}  // namespace

void Prefs::Load(const std::filesystem::path& file, Log& log) {
    m_file = file;
    m_values.clear();
    m_dirty = false;
    // A save cut short by a kill leaves its temporary file: the file itself is whole, the leftover goes.
    RemoveLeftoverOfWrite(file);

    std::string text;
    try {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(file, MAX_FILE_BYTES);
        text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        std::error_code error;  // looked at only when the read failed: a missing file is no fault
        if (!std::filesystem::exists(file, error)) return;
        log.Warning(file.string() + ": " + e.what() + "; the preferences start from defaults");
        return;
    }
    nlohmann::json doc;
    JsonFault fault;
    if (!ParseJsonText(text, doc, fault, /*allowDuplicateKeys=*/true) || !doc.is_object()) {
        log.Warning(file.string() + ": preferences are damaged (" +
                    (fault.problem.empty() ? std::string("not a JSON object") : fault.problem) +
                    "); starting from defaults");
        return;
    }
    std::string skipped;
    for (const auto& [key, value] : doc.items()) {
        int number = 0;
        if (FitsInt(value, number)) {
            m_values[key] = number;
        } else {
            const std::string shown = key.size() > 24 ? key.substr(0, 24) + "..." : key;
            skipped += skipped.empty() ? shown : ", " + shown;
        }
    }
    if (!skipped.empty())
        log.Warning(file.string() + ": ignored preferences that are not whole numbers of int range: " + skipped);
}

bool Prefs::Save(Log& log) {
    if (!m_dirty || m_file.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_values) doc[key] = value;
    const std::string text = doc.dump(2) + "\n";
    try {
        // The same one-step, flushed replace as the save file: a failure leaves the old file whole.
        WriteFileAtomically(m_file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const std::exception& e) {
        log.Warning(m_file.string() + ": could not save preferences (" + e.what() +
                    "); the file keeps its earlier values");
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
