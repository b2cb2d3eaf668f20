// SectionFile: one section of a grid file, opened for the section editor and
// saved back. Reading and checking go through the data loader's own grid
// reader and section check, so the editor refuses and reports exactly what
// the game would ("file: path: problem"). Saving rewrites only that
// section's rows; comments, blank lines and every other section stay as
// they were, byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/assets/AssetReport.h"
#include "editor/SectionGrid.h"
#include "level/LevelSetting.h"

struct SectionFile {
    std::filesystem::path path;
    std::string displayName;  // as the loader names the file in messages
    std::string sectionName;  // the name after "="
    std::string text;         // the file as it is on disk, without a byte-order mark ("" for a new file)
    bool byteOrderMark = false;  // the file begins with one; it is kept when the file is rewritten
    bool exists = false;      // the file is on disk
    bool hasSection = false;  // the file holds a section of that name
    int headerLine = 0;         // 1-based line of its "= name" line
    std::vector<int> rowLines;  // 1-based lines of the section's rows, top first
    SectionGrid grid;           // the section as read (cells outside the grid dropped)
    AssetReport problems;       // everything the loader finds in the file
};

/// Opens `name` in `path` (empty: the file's first section, or one named after
/// the file's stem when there is none). A missing file is a new, empty section.
/// False only when the file exists but cannot be read, with why in `error`.
bool OpenSectionFile(const std::filesystem::path& path, const std::string& name, const LevelSetting& settings,
                     SectionFile& out, std::string& error);

/// The file's text with the section drawn as `grid` and nothing else changed
/// (the section is added at the end when the file lacks it).
std::string SectionFileText(const SectionFile& file, const SectionGrid& grid);

/// Writes `grid` into the file when the loader would accept the section,
/// then reopens `file` from what was written. Returns false, writing nothing,
/// when it would not, with the loader's "file: path: problem" in `message`;
/// on success `message` says what was saved.
///
/// The file is read again first. When another program changed it since it
/// was read, the grid is drawn into the new text, so its changes are kept;
/// when that program changed this very section, nothing is written: `file`
/// takes the new text, `message` says so, and a second save writes the grid
/// over the other program's rows. The write is the one safe file write: a
/// link is written through, the file keeps its mode, a read-only file is
/// refused.
bool SaveSectionFile(SectionFile& file, const SectionGrid& grid, const LevelSetting& settings, std::string& message);

/// The recovery file of `file`: "<file>.recovery" beside it.
std::filesystem::path RecoveryFileOf(const SectionFile& file);
/// Writes the file as a save of `grid` would leave it to the recovery file,
/// leaving the section file as it is (the editor was ended by `why`, e.g.
/// "SIGTERM"). Returns what a designer is told: where the edits are, or why
/// they could not be kept.
std::string KeepUnsavedGrid(const SectionFile& file, const SectionGrid& grid, const std::string& why);

/// Removes what a save cut short by a kill left beside the file.
void RemoveSectionFileLeftovers(const std::filesystem::path& path);

/// The bytes SaveSectionFile writes for `file` holding `grid`.
std::string SectionFileBytes(const SectionFile& file, const SectionGrid& grid);
