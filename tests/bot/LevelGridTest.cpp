// The bot takes a line as clear without sampling it when the grid says no
// stopping cell lies near it, so that answer must never be "none" while one does.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "bot/LevelGrid.h"

namespace {
using Cell = LevelGrid::Cell;

/// Some point within `reach` of the line lies in a cell of `kinds` (cells
/// outside the grid count as closed): a dense look over the line's width.
bool SomePointNear(const LevelGrid& grid, glm::vec2 from, glm::vec2 to, float reach, unsigned kinds) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    const glm::vec2 along = length > 1e-6f ? d / length : glm::vec2(0.0f, 1.0f);
    const glm::vec2 side(-along.y, along.x);
    auto hits = [&](glm::vec2 q) {
        const glm::ivec2 c = grid.CellAt(q);
        return (kinds & LevelGrid::Kind(grid.At(c.x, c.y))) != 0;
    };
    const float inner = reach * 0.999f;
    for (int i = 0; i <= 100; ++i) {
        const glm::vec2 p = from + d * (static_cast<float>(i) / 100.0f);
        for (int k = -10; k <= 10; ++k)
            if (hits(p + side * (inner * static_cast<float>(k) / 10.0f))) return true;
    }
    for (int k = 0; k < 32; ++k) {  // round the two ends
        const float a = 6.2831853f * static_cast<float>(k) / 32.0f;
        const glm::vec2 r = glm::vec2(std::cos(a), std::sin(a)) * inner;
        if (hits(from + r) || hits(to + r)) return true;
    }
    return false;
}
}  // namespace

TEST(LevelGrid, NoStoppingCellIsMissedNearALine) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-7.0f, 7.0f), y(-1.0f, 13.0f), unit(0.0f, 1.0f);
    LevelGrid grid;
    const unsigned plainStops = LevelGrid::Kind(Cell::Closed) | LevelGrid::Kind(Cell::Neutral) | LevelGrid::Kind(Cell::Death);
    const unsigned kindsTried[] = {plainStops, LevelGrid::Kind(Cell::Death), LevelGrid::Kind(Cell::Closed)};
    int clear = 0;
    for (int level = 0; level < 25; ++level) {
        grid.Reset(11, 12);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 11; ++c) {
                const float roll = unit(random);
                if (roll < 0.06f) grid.Set(c, r, Cell::Neutral);
                else if (roll < 0.1f) grid.Set(c, r, Cell::Death);
            }
        for (int line = 0; line < 60; ++line) {
            glm::vec2 from(x(random), y(random));
            glm::vec2 to = from + glm::vec2(x(random), y(random) - 6.0f) * 0.5f;
            if (line % 10 == 0) to.y = from.y;  // level
            if (line % 10 == 1) to.x = from.x;  // straight up or down
            if (line % 10 == 2) to = from;      // a point
            for (const float reach : {0.4f, 0.7f})
                for (const unsigned kinds : kindsTried) {
                    if (!grid.NoneNear(from, to, reach, kinds)) continue;
                    ++clear;
                    EXPECT_FALSE(SomePointNear(grid, from, to, reach, kinds))
                        << "from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << "), reach "
                        << reach << ", kinds " << kinds;
                }
        }
    }
    EXPECT_GT(clear, 500);  // the quick answer does come, on open lines
}

TEST(LevelGrid, ALineThroughAGapIsClearUntilABlockStandsBesideIt) {
    LevelGrid grid;
    grid.Reset(5, 6);
    for (int r = 0; r < 6; ++r) {
        grid.Set(0, r, Cell::Neutral);
        grid.Set(4, r, Cell::Neutral);
    }
    const glm::vec2 from(0.0f, 0.5f), to(0.0f, 5.5f);  // up the middle column, two cells clear on each side
    const unsigned neutral = LevelGrid::Kind(Cell::Neutral);
    EXPECT_TRUE(grid.NoneNear(from, to, 0.4f, neutral));
    EXPECT_TRUE(grid.NoneNear(from, to, 0.7f, neutral));
    grid.Set(1, 3, Cell::Neutral);  // beside the column: 0.5 from the line
    EXPECT_TRUE(grid.NoneNear(from, to, 0.4f, neutral));
    EXPECT_FALSE(grid.NoneNear(from, to, 0.7f, neutral));
    EXPECT_FALSE(grid.NoneNear(from, glm::vec2(0.0f, 7.0f), 0.4f, LevelGrid::Kind(Cell::Closed)));  // out at the top
}
