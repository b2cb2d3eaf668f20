// SectionGrids: reading sections drawn as character grids, several to a file.
//
// A file holds sections one after another. A line "= name" starts a section;
// the lines after it are its rows, top row first, so the last line drawn is
// row 0, the one the ball enters by. Cells: '.' empty, '#' neutral block,
// 'x' death block. Blank lines are ignored and lines starting with "//" are
// comments. Example:
//
//   = gap-wall
//   ...........
//   #####.#####
//   ...........
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/assets/AssetReport.h"
#include "level/LevelSetting.h"
#include "level/Section.h"

struct GridSection {
    Section section;        // Name is "<file stem>/<name>", e.g. "easy/gap-wall"
    std::string localName;  // the name after "=", e.g. "gap-wall"
    bool broken = false;    // the grid had problems (already reported)
    int headerLine = 0;          // 1-based line of its "= name" line
    std::vector<int> rowLines;   // 1-based line of each row, top row first (for tools that rewrite rows)
};

/// Reads every section of `text`, the contents of `file` whose stem is `stem`.
/// Rows must be SectionWidth cells and a section SectionHeight rows, checked only
/// when `checkSize` is true (the dimensions themselves may be bad). Problems go
/// to `report` as "file: /name/row R/column C: ..." (rows counted from the bottom).
std::vector<GridSection> ReadSectionGrids(std::string_view text, const std::string& file,
                                          const std::string& stem, const LevelSetting& settings,
                                          bool checkSize, AssetReport& report);
