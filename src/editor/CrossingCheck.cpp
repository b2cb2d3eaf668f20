// CrossingCheck: the crossing from SectionPath, and a flood fill for the seal.
#include "editor/CrossingCheck.h"

#include <array>

#include "level/LevelSetting.h"
#include "level/SectionPath.h"

// Asks FindCrossing for a path first and returns at once when there is one, leaving reached and
// seal empty. Otherwise a flood fill starts from the empty cells of row 0 and spreads in four
// directions through empty cells; a last pass over what it reached collects the blocks that close
// the way up. Summary then words the result from path and highestRow, which stays -1 when the fill
// had nowhere to start.
CrossingCheck CheckCrossing(const SectionGrid& grid) {
    CrossingCheck check;
    const LevelSetting settings(grid.Width(), grid.Height(), 1, 0);
    check.path = FindCrossing(grid.ToSection(), settings);
    check.crossable = !check.path.empty();
    if (check.crossable) return check;

    const int width = grid.Width();
    const int height = grid.Height();
    std::vector<bool> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    auto index = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    for (int x = 0; x < width; ++x) {
        if (grid.At(x, 0) == GridCell::Empty) {
            seen[index(x, 0)] = true;
            check.reached.emplace_back(x, 0);
        } else {
            check.seal.emplace_back(x, 0);
        }
    }
    // One open cell in row 0 is enough to drop all the row-0 blocks collected above.
    if (!check.reached.empty()) check.seal.clear();  // the entry is open: the seal lies further up
    static constexpr std::array<std::array<int, 2>, 4> STEPS{{{0, 1}, {-1, 0}, {1, 0}, {0, -1}}};
    // The reached list doubles as the fill's queue, so it grows during this loop; the cell is
    // copied out because emplace_back may move the storage.
    for (std::size_t head = 0; head < check.reached.size(); ++head) {
        const Coordinate at = check.reached[head];
        if (at.Y() > check.highestRow) check.highestRow = at.Y();
        for (const auto& [dx, dy] : STEPS) {
            const int x = at.X() + dx;
            const int y = at.Y() + dy;
            if (!grid.Contains(x, y) || seen[index(x, y)]) continue;
            if (grid.At(x, y) != GridCell::Empty) continue;
            seen[index(x, y)] = true;
            check.reached.emplace_back(x, y);
        }
    }
    std::vector<bool> sealMarked(seen.size(), false);
    for (const Coordinate& c : check.reached) {
        const int y = c.Y() + 1;
        // Blocks beside a reached cell don't count, only the one above: with (2, 3) reached, a
        // block at (2, 4) joins the seal, even if the fill gets higher in another column.
        if (!grid.Contains(c.X(), y) || grid.At(c.X(), y) == GridCell::Empty) continue;
        if (sealMarked[index(c.X(), y)]) continue;
        sealMarked[index(c.X(), y)] = true;
        check.seal.emplace_back(c.X(), y);
    }
    return check;
}

std::string CrossingCheck::Summary() const {
    if (crossable) return "crossable without fever (a " + std::to_string(path.size()) + "-cell path)";
    if (highestRow < 0) return "cannot be crossed without fever: row 0 is shut";
    return "cannot be crossed without fever: sealed above row " + std::to_string(highestRow);
}
