// SectionFile: opening a section through the loader and splicing its rows back.
#include "app/SectionFile.h"

#include <stdexcept>
#include <system_error>

#include "app/assets/AssetFiles.h"
#include "app/assets/LevelData.h"
#include "app/assets/SectionGrids.h"
#include "platform/core/FileStore.h"

namespace {
/// Reads `text` as the loader reads a grid file, with its section checks; finds `name` in it.
void ReadText(SectionFile& file, const std::string& name, const LevelSetting& settings) {
    // Every field derived from the text is reset first, so this can run again on a SectionFile
    // whose text has changed, as SaveSectionFile does.
    file.problems = AssetReport();
    file.hasSection = false;
    file.rowLines.clear();
    file.headerLine = 0;
    // A blank grid of the level setting's size, which stays in place when the section is not found
    // and so becomes the start of a new one.
    file.grid = SectionGrid(settings.SectionWidth(), settings.SectionHeight());
    const std::string stem = file.path.stem().string();
    std::vector<GridSection> sections =
        ReadSectionGrids(file.text, file.displayName, stem, settings, true, file.problems);
    // All sections are checked, not just the one being edited. The "/" and name passed here begin
    // the problem paths by which SaveSectionFile picks out its own section's problems.
    for (const GridSection& grid : sections) {
        if (!grid.broken) CheckSection(grid.section, settings, file.displayName, "/" + grid.localName, file.problems);
    }
    file.sectionName = name;
    // Without a name the first section in the file is taken, or the file's stem when it has none.
    if (file.sectionName.empty()) file.sectionName = sections.empty() ? stem : sections.front().localName;
    for (const GridSection& grid : sections) {
        // The first match wins if two sections share a name.
        if (grid.localName != file.sectionName) continue;
        file.hasSection = true;
        file.rowLines = grid.rowLines;
        file.headerLine = grid.headerLine;
        file.grid = SectionGrid::FromSection(grid.section, settings.SectionWidth(), settings.SectionHeight());
        break;
    }
}

// Joining the result with '\n' gives the text back exactly: "a\nb\n" becomes "a", "b" and an empty
// last line. A '\r' stays at the end of its line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}
}  // namespace

bool OpenSectionFile(const std::filesystem::path& path, const std::string& name, const LevelSetting& settings,
                     SectionFile& out, std::string& error) {
    out = SectionFile();
    out.path = path;
    out.displayName = DisplayName(path);
    std::error_code ec;
    // A missing file is not an error: the text stays empty and ReadText yields a blank grid for a
    // new section.
    out.exists = std::filesystem::exists(path, ec);
    if (out.exists) {
        AssetReport readProblems;
        if (!ReadTextFile(path, out.text, readProblems, &out.byteOrderMark)) {
            error = readProblems.ToString();
            if (!error.empty() && error.back() == '\n') error.pop_back();
            return false;
        }
    }
    // Problems in the sections do not make this fail; they are left in `problems` for the caller
    // to show. False means only that the file could not be read.
    ReadText(out, name, settings);
    return true;
}

// Replaces just this section's rows and leaves the other lines as they are, comments and other
// sections included. rowLines and headerLine must come from a ReadText of this same text, or the
// wrong lines are replaced.
std::string SectionFileText(const SectionFile& file, const SectionGrid& grid) {
    const std::vector<std::string> rows = grid.Rows();
    // A new section goes at the end, after a blank line if the file has text, and after a line
    // break if its last line lacked one.
    if (!file.hasSection) {
        std::string text = file.text;
        if (!text.empty() && text.back() != '\n') text += '\n';
        if (!text.empty()) text += '\n';
        text += "= " + file.sectionName + "\n";
        for (const std::string& row : rows) text += row + "\n";
        return text;
    }
    std::vector<std::string> lines = SplitLines(file.text);
    // The first line decides the ending for inserted rows; replaced rows keep the ending of their
    // own line.
    const bool crlf = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r';
    const std::string ending = crlf ? "\r" : "";
    const std::size_t kept = std::min(rows.size(), file.rowLines.size());
    for (std::size_t i = 0; i < kept; ++i) {
        // rowLines counts from 1, the vector from 0.
        std::string& line = lines[static_cast<std::size_t>(file.rowLines[i] - 1)];
        const bool hadReturn = !line.empty() && line.back() == '\r';
        line = rows[i] + (hadReturn ? "\r" : "");
    }
    // A section drawn with the wrong number of rows: drop the extra lines, or add the missing ones.
    for (std::size_t i = file.rowLines.size(); i-- > rows.size();)
        lines.erase(lines.begin() + (file.rowLines[i] - 1));
    if (rows.size() > file.rowLines.size()) {
        // After its last row, or after its "=" line when it had none.
        std::size_t at = static_cast<std::size_t>(file.rowLines.empty() ? file.headerLine : file.rowLines.back());
        for (std::size_t i = file.rowLines.size(); i < rows.size(); ++i, ++at)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), rows[i] + ending);
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

void RemoveSectionFileLeftovers(const std::filesystem::path& path) {
    RemoveLeftoverOfWrite(path);
    // Older editors wrote beside the file under this name.
    std::filesystem::path older = path;
    older += ".saving";
    std::error_code ec;
    // symlink_status does not follow links, so only a regular file of that name is removed, not a
    // link.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(older, ec))) std::filesystem::remove(older, ec);
}

std::filesystem::path RecoveryFileOf(const SectionFile& file) {
    std::filesystem::path recovery = file.path;
    recovery += ".recovery";
    return recovery;
}

// Runs no checks on the grid, unlike SaveSectionFile, so an unfinished grid is kept too. The
// result is the message to show in both cases, with the write's failure told in it instead of
// thrown.
std::string KeepUnsavedGrid(const SectionFile& file, const SectionGrid& grid, const std::string& why) {
    const std::filesystem::path recovery = RecoveryFileOf(file);
    const std::string bytes = SectionFileBytes(file, grid);
    const std::string what = "ended by " + why + " with unsaved edits of section \"" + file.sectionName + "\"";
    try {
        WriteFileAtomically(recovery, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    } catch (const std::exception& e) {
        return what + ", which could not be kept: " + e.what();
    }
    return what + ": they are kept in " + DisplayName(recovery) + " (the whole file with them drawn in; " +
           file.displayName + " is as it was)";
}

std::string SectionFileBytes(const SectionFile& file, const SectionGrid& grid) {
    // The text is held without the mark, so it is put back here for a file that had one.
    return (file.byteOrderMark ? std::string(BYTE_ORDER_MARK) : std::string()) + SectionFileText(file, grid);
}

// Works in the order re-read, draw in, check, write. `file` takes on the new content only once the
// write has succeeded; the one exception is a change found on disk, which is adopted at once.
bool SaveSectionFile(SectionFile& file, const SectionGrid& grid, const LevelSetting& settings, std::string& message) {
    // Another program may have changed the file since it was read: its changes are kept, never overwritten unseen.
    std::string changed;
    {
        SectionFile now;
        std::string error;
        if (!OpenSectionFile(file.path, file.sectionName, settings, now, error)) {
            message = "not saved: " + error;
            return false;
        }
        if (now.exists != file.exists || now.text != file.text || now.byteOrderMark != file.byteOrderMark) {
            // A section absent both before and now counts as unchanged.
            const bool sectionChanged = now.hasSection != file.hasSection || (now.hasSection && now.grid != file.grid);
            // Adopted before the refusal below, so a second save finds no difference and goes
            // through. When only other parts changed, the rows are drawn into the new text with
            // its own line numbers.
            file = std::move(now);
            if (sectionChanged) {
                message = "not saved: " + file.displayName + " was changed by another program since it was read, "
                          "section \"" + file.sectionName + "\" too; your grid is kept here: save again to write it "
                          "over theirs, or leave without saving to keep theirs";
                return false;
            }
            changed = "; the file had been changed by another program, and those changes are kept";
        }
    }
    // The checks run on a copy, so a refusal leaves `file` as it was.
    SectionFile written = file;
    written.text = SectionFileText(file, grid);
    // Reading the new text back shows the problems the loader would find in it.
    ReadText(written, file.sectionName, settings);
    // Only this section's own problems stop the save: the designer fixes one section at a time.
    const std::string where = "/" + file.sectionName;
    std::string refused;
    // The added slash keeps similar names apart: for "/gap", the paths "/gap" and "/gap/3" count,
    // "/gap2" does not.
    for (const AssetProblem& p : written.problems.Problems()) {
        if (p.path == where || p.path.rfind(where + "/", 0) == 0) refused += (refused.empty() ? "" : "; ") + p.ToString();
    }
    // Even without problems, the rows must read back as the very grid that was drawn.
    if (refused.empty() && (!written.hasSection || written.grid != grid))
        refused = file.displayName + ": " + where + ": the saved rows would not read back as drawn";
    if (!refused.empty()) {
        message = "not saved: " + refused;
        return false;
    }
    // The one safe file write: through a link to its file, with its mode, never over a read-only file.
    const std::string bytes = SectionFileBytes(written, grid);
    try {
        WriteFileAtomically(file.path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    } catch (const std::exception& e) {
        message = "not saved: " + file.displayName + ": " + e.what();
        return false;
    }
    written.exists = true;
    // The written text and its row lines become what the next save compares with the disk and
    // draws into.
    file = std::move(written);
    message = "saved " + file.displayName + " (section \"" + file.sectionName + "\")" + changed;
    if (!file.problems.Empty()) message += "; the file's other sections still have problems: " + file.problems.ToString();
    return true;
}
