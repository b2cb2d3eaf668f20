// The editor's live crossing check: the path it shows and where it says a section is sealed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/CrossingCheck.h"

namespace {
/// A grid from rows drawn top row first, as the grid files draw them.
SectionGrid Grid(const std::vector<std::string>& rows) {
    // Needs at least one row, and all rows as long as the first, because the first alone sets the
    // width.
    SectionGrid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Text runs downwards while y runs upwards, so the last string is row 0. With four rows,
        // the first string becomes y = 3.
        const int y = static_cast<int>(rows.size() - 1 - i);
        for (std::size_t x = 0; x < rows[i].size(); ++x) {
            if (rows[i][x] == '#') grid.Set(static_cast<int>(x), y, GridCell::Neutral);
            if (rows[i][x] == 'x') grid.Set(static_cast<int>(x), y, GridCell::Death);
        }
    }
    return grid;
}

// Tests look cells up this way so that they do not depend on the order in which the check lists
// them.
bool Has(const std::vector<Coordinate>& cells, int x, int y) {
    return std::find(cells.begin(), cells.end(), Coordinate(x, y)) != cells.end();
}
}  // namespace

TEST(CrossingCheck, AnOpenSectionShowsAPathOfSideStepsThroughEmptyCells) {
    const SectionGrid grid = Grid({"....",  //
                                   "##.#",  //
                                   "....",  //
                                   "x.##"});
    const CrossingCheck check = CheckCrossing(grid);
    // Stops here on failure, because front and back need a path that is not empty.
    ASSERT_TRUE(check.crossable);
    EXPECT_EQ(check.path.front().Y(), 0);
    EXPECT_EQ(check.path.back().Y(), grid.Height() - 1);
    for (std::size_t i = 0; i < check.path.size(); ++i) {
        EXPECT_EQ(grid.At(check.path[i].X(), check.path[i].Y()), GridCell::Empty) << i;
        if (i == 0) continue;
        // The sum of the x and y distances is 1 only for cells that share a side. A diagonal step
        // gives 2 and a repeated cell gives 0.
        const int step = std::abs(check.path[i].X() - check.path[i - 1].X()) +
                         std::abs(check.path[i].Y() - check.path[i - 1].Y());
        EXPECT_EQ(step, 1) << "cells " << i - 1 << " and " << i << " do not share a side";
    }
    EXPECT_TRUE(check.seal.empty());
    EXPECT_NE(check.Summary().find("crossable without fever"), std::string::npos);
}

TEST(CrossingCheck, ASealedSectionMarksTheBlocksThatCloseTheWayUp) {
    // The gap in the wall is closed by a death block; a diagonal touch is no way through.
    const SectionGrid grid = Grid({"....",  //
                                   "##x#",  //
                                   "....",  //
                                   "#..."});
    const CrossingCheck check = CheckCrossing(grid);
    ASSERT_FALSE(check.crossable);
    EXPECT_TRUE(check.path.empty());
    // Rows 0 and 1 can be reached, and the wall fills row 2.
    EXPECT_EQ(check.highestRow, 1);
    std::vector<Coordinate> wall{{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    // Equal size plus the membership of each wall cell shows that the seal is exactly this row,
    // neutral and death blocks alike.
    EXPECT_EQ(check.seal.size(), wall.size());
    for (const Coordinate& c : wall) EXPECT_TRUE(Has(check.seal, c.X(), c.Y())) << c.ToString();
    EXPECT_TRUE(Has(check.reached, 1, 0));
    // This cell is empty but lies beyond the wall, so being empty is not enough to count as
    // reached.
    EXPECT_FALSE(Has(check.reached, 0, 3));
    EXPECT_EQ(check.Summary(), "cannot be crossed without fever: sealed above row 1");
}

TEST(CrossingCheck, AShutEntryRowIsTheSeal) {
    const CrossingCheck check = CheckCrossing(Grid({"...", "...", "#x#"}));
    ASSERT_FALSE(check.crossable);
    // With no way in, not even row 0 is reached, so the highest row is -1 and the summary uses its
    // own wording.
    EXPECT_EQ(check.highestRow, -1);
    EXPECT_EQ(check.seal.size(), 3u);
    EXPECT_TRUE(check.reached.empty());
    EXPECT_EQ(check.Summary(), "cannot be crossed without fever: row 0 is shut");
}
