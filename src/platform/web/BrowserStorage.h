// BrowserStorage: the persistent data folder kept in the browser's storage
// (localStorage, one entry per file, "ballgame:<path>" holding the bytes in
// base64), so that a reload finds the save file and the prefs again. The
// files stay ordinary files for the engine: the page restores them into the
// folder before the program starts (page.js), and Persist copies the folder
// back, synchronously, because after pagehide nothing else may run. A file
// written between pauses (a won level's save) is copied on its own
// (PersistFile), without reading the folder's other files.
//
// A damaged entry is named in the console and kept as "<file>.bad" beside
// the others, whatever its size; other files over MAX_FILE_BYTES
// (screenshots) are left out with one warning; a full or refused storage is
// reported (Problem, and the console), never fatal. Entries without the
// "ballgame:" prefix are never touched.
#pragma once

#include <filesystem>
#include <string_view>

class BrowserStorage {
public:
    static constexpr int MAX_FILE_BYTES = 64 * 1024;

    /// Copies every file of `folder` into the storage and drops the entries
    /// of files that are gone. Problems go to the console as warnings.
    static void Persist(const std::filesystem::path& folder);
    /// Copies the one file `file` (of the data folder) into its entry.
    static void PersistFile(const std::filesystem::path& file);

    /// Why the files will not outlive the page, as the last restore or
    /// Persist found it; empty when they will.
    static std::string_view Problem();
};
