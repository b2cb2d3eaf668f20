// BrowserStorage: the persistent data folder kept in the browser's storage
// (localStorage, one entry per file, "ballgame:<path>" holding the bytes in
// base64), so that a reload finds the save file and the prefs again. The
// files stay ordinary files for the engine: the page restores them into the
// folder before the program starts (page.js), and Persist copies the folder
// back, synchronously, because after pagehide nothing else may run.
//
// A damaged entry is named in the console and kept as "<file>.bad" beside
// the others; files over MAX_FILE_BYTES (screenshots) are left out with one
// warning; a full or refused storage is reported, never fatal.
#pragma once

#include <filesystem>

class BrowserStorage {
public:
    static constexpr int MAX_FILE_BYTES = 64 * 1024;

    /// Copies every file of `folder` into the storage and drops the entries
    /// of files that are gone. Problems go to the console as warnings.
    static void Persist(const std::filesystem::path& folder);
};
