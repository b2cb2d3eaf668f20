// Tests of the fever-free crossing check over section grids.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "level/SectionPath.h"

namespace {
/// A section from rows drawn top first, like the grid files.
Section Grid(std::vector<std::string> rows) {
    Section section;
    const int height = static_cast<int>(rows.size());
    for (int i = 0; i < height; ++i) {
        // Row 0 of a section is the bottom one, while the text starts at the top. With four rows,
        // the last string (i = 3) becomes y = 0 and the first becomes y = 3.
        const int y = height - 1 - i;
        for (int x = 0; x < static_cast<int>(rows[i].size()); ++x) {
            // Any character other than '#' and 'x' leaves the cell empty. Row lengths are not
            // compared with a level setting, so the drawing has to match the one used in the test.
            if (rows[i][x] == '#') section.NeutralBlocks.emplace_back(x, y);
            if (rows[i][x] == 'x') section.DeathBlocks.emplace_back(x, y);
        }
    }
    return section;
}

const LevelSetting FIVE_BY_FOUR(5, 4, 3, 4);
}  // namespace

TEST(SectionPath, CrossingTable) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool crossable;
    };
    // In the corner case the gaps are (1, 2) and (2, 1), which share no side, so there is no step
    // between them. In the turning case the way climbs from (4, 0) to (4, 2), goes left to (2, 2),
    // down to (2, 1), left to (0, 1) and up to (0, 3), so a search that only moves up or sideways
    // would miss it.
    const Case cases[] = {
        {"empty", {".....", ".....", ".....", "....."}, true},
        {"wall with one gap", {".....", "##.##", ".....", "....."}, true},
        {"full neutral wall", {".....", "#####", ".....", "....."}, false},
        {"death blocks seal it too", {".....", "##x##", ".....", "....."}, false},
        {"blocks touching only at a corner", {".....", "#.###", "##.##", "....."}, false},
        {"way that turns down and back", {".####", ".#...", "...#.", "####."}, true},
        {"bottom row closed", {".....", ".....", ".....", "#####"}, false},
        {"top row closed", {"#####", ".....", ".....", "....."}, false},
        {"single column", {"#.###", "#.###", "#.###", "#.###"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Section section = Grid(c.rows);
        EXPECT_EQ(CanCrossWithoutFever(section, FIVE_BY_FOUR), c.crossable);
    }
}

TEST(SectionPath, FoundWayIsAChainOfEmptySideSharingCells) {
    // Column 1 is open in all four rows. The empty cell (3, 1) is closed in on every side, by the
    // death block at (3, 2) and by neutral blocks elsewhere.
    const Section section = Grid({"#...#", "#.#x#", "#.#.#", "...##"});
    const std::vector<Coordinate> path = FindCrossing(section, FIVE_BY_FOUR);
    // Must stop the test here, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front().Y(), 0);
    EXPECT_EQ(path.back().Y(), 3);
    for (std::size_t i = 0; i < path.size(); ++i) {
        for (const Coordinate& block : section.NeutralBlocks) EXPECT_NE(path[i], block);
        for (const Coordinate& block : section.DeathBlocks) EXPECT_NE(path[i], block);
        if (i > 0) {
            // The column and row distances add up to 1 only for cells that share a side; a
            // diagonal step would give 2 and a repeated cell 0.
            EXPECT_EQ(std::abs(path[i].X() - path[i - 1].X()) + std::abs(path[i].Y() - path[i - 1].Y()), 1)
                << "step " << i;
        }
    }
    // The shortest way: up column 1 from (1, 0).
    EXPECT_EQ(path.size(), 4u);
}

TEST(SectionPath, BlocksOutsideTheGridAndEmptyGridsAreHarmless) {
    Section section = Grid({".....", ".....", ".....", "....."});
    // One block lies left of the grid, one just past the last column (4), and one far above the
    // top row (3). None of them may close a cell inside.
    section.NeutralBlocks = {{-1, 0}, {5, 2}, {2, 40}};
    EXPECT_TRUE(CanCrossWithoutFever(section, FIVE_BY_FOUR));
    // With no columns or no rows there is no cell to cross, so the answer is no even though
    // nothing blocks the way.
    EXPECT_FALSE(CanCrossWithoutFever(section, LevelSetting(0, 4, 3, 4)));
    EXPECT_FALSE(CanCrossWithoutFever(section, LevelSetting(5, 0, 3, 4)));
}

TEST(SectionPath, TheQuickAnswerAgreesWithTheWayFound) {
    // Random grids from sparse to dense, at the game's size and at the widest and narrowest.
    std::uint32_t random = 11;
    // A small generator with a fixed start, so each run checks the same grids. The unsigned
    // arithmetic wraps by design, and the shift drops the low bits, which vary least in such a
    // generator. The result is 0 to below - 1, so below must not be zero.
    auto next = [&](std::uint32_t below) {
        random = random * 1664525u + 1013904223u;
        return (random >> 8) % below;
    };
    for (const LevelSetting& settings : {LevelSetting(11, 12, 6, 12), LevelSetting(64, 6, 3, 4), LevelSetting(1, 5, 3, 4)}) {
        for (int i = 0; i < 400; ++i) {
            Section section;
            // Gives 10 to 69. A density of 10 blocks a cell when the draw is 0 to 9, about one
            // cell in ten.
            const std::uint32_t density = 10 + next(60);  // percent of cells blocked
            for (int y = 0; y < settings.SectionHeight(); ++y) {
                for (int x = 0; x < settings.SectionWidth(); ++x) {
                    // A second number is drawn only for a blocked cell and picks its kind, so both
                    // kinds of block are mixed in one grid.
                    if (next(100) < density) (next(2) ? section.NeutralBlocks : section.DeathBlocks).emplace_back(x, y);
                }
            }
            // This compares the two functions only with each other, over 1200 grids; the table of
            // crossings above is what ties the quick check to known answers.
            EXPECT_EQ(CanCrossWithoutFever(section, settings), !FindCrossing(section, settings).empty())
                << settings.SectionWidth() << " wide, grid " << i;
        }
    }
}
