// Prefs: the integer key-value store of player switches, kept as
// "prefs.json" in the persistent data folder.
#pragma once

#include <filesystem>
#include <cstddef>
#include <map>
#include <string>

class Log;

class Prefs {
public:
    /// Larger files are refused unread: a few switches never come near it.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    /// Reads the store from `file`. A missing file is an empty store; a damaged
    /// one is read as empty with one warning naming the file, and is left on
    /// disk untouched until the next save replaces it.
    void Load(const std::filesystem::path& file, Log& log);
    /// Writes the store if anything changed since the last load or save,
    /// replacing the file in one flushed step. Written on application pause.
    /// Returns false on a write error (logged as a warning naming the file);
    /// the file then keeps its earlier content and the changes stay unsaved.
    bool Save(Log& log);
    /// True when changes have not reached the file (none saved yet, or the last save failed).
    bool Unsaved() const { return m_dirty; }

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
