// Prefs: the integer key-value store of player switches, kept as
// "prefs.json" in the persistent data folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class Log;

class Prefs {
public:
    /// Reads the store from `file`. A missing file is an empty store; a damaged
    /// one is read as empty with one warning naming the file, and is left on
    /// disk untouched until the next save replaces it.
    void Load(const std::filesystem::path& file, Log& log);
    /// Writes the store if anything changed since the last load or save.
    /// Written on application pause and at exit. Returns false on a write error
    /// (logged as a warning).
    bool Save(Log& log);

    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return m_values.count(key) != 0; }
    void DeleteKey(const std::string& key);

    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
    std::map<std::string, int> m_values;
    bool m_dirty = false;
};
