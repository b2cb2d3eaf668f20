// The planner answers a question it was asked before from its last search,
// so each change of the grid must reach the answer.
#include <gtest/gtest.h>

#include <array>

#include "bot/LevelGrid.h"
#include "bot/PathPlanner.h"

namespace {
/// The columns of the path on its way up through row `row`.
int ColumnAt(std::span<const glm::ivec2> path, int row) {
    for (glm::ivec2 c : path)
        if (c.y == row) return c.x;
    return -1;
}

/// A 5-wide grid of 8 rows with a wall across row 4 that leaves one gap, at `gap`.
void Wall(LevelGrid& grid, int gap) {
    grid.Reset(5, 8);
    for (int c = 0; c < 5; ++c)
        if (c != gap) grid.Set(c, 4, LevelGrid::Cell::Neutral);
}
}  // namespace

TEST(PathPlanner, EveryChangeOfTheGridOrTheQuestionIsPlannedAnew) {
    LevelGrid grid, seen;
    PathPlanner planner;
    std::array<glm::ivec2, 32> path{};
    auto plan = [&](Fever fever) {
        const int n = planner.Plan(grid, {2, 0}, 7, 2, fever, path);
        return std::span<const glm::ivec2>(path.data(), static_cast<std::size_t>(n));
    };
    Wall(grid, 0);
    EXPECT_EQ(ColumnAt(plan(Fever::Plain), 4), 0);
    EXPECT_EQ(ColumnAt(plan(Fever::Plain), 4), 0);  // asked again: the same answer

    grid.Set(0, 4, LevelGrid::Cell::Death);  // the gap closed in place: no way at all
    EXPECT_TRUE(plan(Fever::Plain).empty());
    EXPECT_EQ(ColumnAt(plan(Fever::Fire), 4), 2);  // on fire, straight through the neutral wall

    Wall(seen, 4);  // a new look with the gap on the other side, taken whole
    ASSERT_TRUE(grid.Adopt(seen));
    EXPECT_EQ(ColumnAt(plan(Fever::Plain), 4), 4);
    Wall(seen, 4);  // the same look again changes nothing
    EXPECT_FALSE(grid.Adopt(seen));
    EXPECT_EQ(ColumnAt(plan(Fever::Plain), 4), 4);

    // What the cells cost follows the grid too.
    EXPECT_LT(planner.CostOf(grid, {2, 4}, Fever::Plain), 0.0f);
    grid.Reset(5, 8);
    EXPECT_GT(planner.CostOf(grid, {2, 4}, Fever::Plain), 0.0f);
}
