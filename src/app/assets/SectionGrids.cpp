// SectionGrids: parsing section text files into sections.
#include "app/assets/SectionGrids.h"

#include <cstdio>

namespace {
// Holds a view into the text given to ReadSectionGrids, not a copy, so a Line is good only while
// that text lives. The finished sections keep just coordinates and line numbers.
struct Line {
    std::string_view text;
    int number = 0;  // 1-based line in the file
};

// Dropping '\r' lets files with CRLF line ends read like LF ones, since the caller cuts lines at
// '\n' only.
std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Used to classify a line and to clean a name. Rows are stored with their leading blanks, because
// those would shift the columns.
std::string_view Trim(std::string_view text) {
    text = TrimRight(text);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

std::string ShowCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') return "a space";
    if (c == '\t') return "a tab";
    // The unsigned copy matters here: where char is signed, a byte such as 0xC3 would be negative
    // and print wrongly. It is shown as "byte \xC3".
    if (byte < 0x20 || byte >= 0x7f) {
        char text[8];
        std::snprintf(text, sizeof text, "\\x%02X", byte);
        return std::string("byte ") + text;
    }
    return std::string("'") + c + "'";
}

// Turns the collected rows into block coordinates on `current`. It carries on after a wrong height
// or width, so one pass reports the bad cells too; `broken` then marks the section as unfit,
// though it may already hold some blocks.
void FinishSection(GridSection& current, const std::vector<Line>& rows, int headerLine,
                   const std::string& file, const LevelSetting& settings, bool checkSize,
                   AssetReport& report) {
    const std::string where = "/" + current.localName;
    const int height = static_cast<int>(rows.size());
    if (checkSize && height != settings.SectionHeight()) {
        report.Add(file, where,
                   std::to_string(height) + " rows, but SectionHeight is " +
                       std::to_string(settings.SectionHeight()) + " (section starts at line " +
                       std::to_string(headerLine) + ")");
        current.broken = true;
    }
    for (int i = 0; i < height; ++i) {
        // With three rows, i = 0 gives row 2 and i = 2 gives row 0.
        const int row = height - 1 - i;  // the last line drawn is row 0
        const Line& line = rows[static_cast<std::size_t>(i)];
        // Named only for a problem: most rows have none, and every start reads every row.
        auto rowPath = [&] { return where + "/row " + std::to_string(row); };
        const int width = static_cast<int>(line.text.size());
        if (checkSize && width != settings.SectionWidth()) {
            report.Add(file, rowPath(),
                       std::to_string(width) + " cells, but SectionWidth is " +
                           std::to_string(settings.SectionWidth()) + " (line " + std::to_string(line.number) +
                           ")");
            current.broken = true;
        }
        // Walks the width actually drawn, not SectionWidth, so a row that is too long still has
        // its extra cells checked.
        for (int column = 0; column < width; ++column) {
            const char cell = line.text[static_cast<std::size_t>(column)];
            if (cell == '.') continue;
            if (cell == '#') {
                current.section.NeutralBlocks.emplace_back(column, row);
            } else if (cell == 'x') {
                current.section.DeathBlocks.emplace_back(column, row);
            } else {
                report.Add(file, rowPath() + "/column " + std::to_string(column),
                           "unknown cell " + ShowCharacter(cell) + " at line " + std::to_string(line.number) +
                               " (cells are '.' empty, '#' neutral, 'x' death)");
                current.broken = true;
            }
        }
    }
}
}  // namespace

std::vector<GridSection> ReadSectionGrids(std::string_view text, const std::string& file,
                                          const std::string& stem, const LevelSetting& settings,
                                          bool checkSize, AssetReport& report) {
    std::vector<GridSection> sections;
    std::vector<Line> rows;
    bool inSection = false;
    int headerLine = 0;
    bool reportedStray = false;

    // Ends the open section, if there is one. It works on sections.back(), so it has to run before
    // the next section is pushed.
    auto close = [&] {
        if (inSection) {
            for (const Line& row : rows) sections.back().rowLines.push_back(row.number);
            sections.back().headerLine = headerLine;
        }
        if (inSection) FinishSection(sections.back(), rows, headerLine, file, settings, checkSize, report);
        rows.clear();
        inSection = false;
    };

    int number = 0;
    std::size_t start = 0;
    // The `<=` gives the text after the last '\n' its own turn, even when it is empty. Without a
    // further '\n', start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view raw =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // an editor shows.
        ++number;

        const std::string_view line = TrimRight(raw);
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.substr(0, 2) == "//") continue;
        if (trimmed.front() == '=') {
            close();
            const std::string name(Trim(trimmed.substr(1)));
            GridSection section;
            section.localName = name.empty() ? "line " + std::to_string(number) : name;
            section.section.Name = stem + "/" + section.localName;
            if (name.empty()) {
                report.Add(file, "/" + section.localName, "a section needs a name after '='");
                section.broken = true;
            } else if (name.find('/') != std::string::npos || name.find('*') != std::string::npos) {
                report.Add(file, "/" + name,
                           "a section name may not contain '/' or '*' (line " + std::to_string(number) + ")");
                section.broken = true;
            }
            // Only the later section is marked broken; the first of that name stays usable.
            for (const GridSection& other : sections) {
                if (!name.empty() && other.localName == name) {
                    report.Add(file, "/" + name,
                               "a second section of this name at line " + std::to_string(number));
                    section.broken = true;
                }
            }
            // A section with a bad header is still opened, so the rows below it are checked as its
            // own and not reported as stray.
            sections.push_back(std::move(section));
            inSection = true;
            headerLine = number;
            continue;
        }
        if (!inSection) {
            // One message covers all the stray rows of a file.
            if (!reportedStray) {
                report.Add(file, "/",
                           "grid row before any \"= name\" line at line " + std::to_string(number));
                reportedStray = true;
            }
            continue;
        }
        rows.push_back({line, number});
    }
    // The last section has no following header to end it.
    close();
    return sections;
}
