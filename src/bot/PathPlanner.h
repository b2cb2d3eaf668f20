// PathPlanner: the cheapest way up through the grid, from the ball's cell to
// any cell of a goal row, moving up, down, left or right. What a cell costs
// depends on the fever: in plain a block is a wall and a death block's
// neighbours are risky; in smoke touching anything ends the fever, so blocks
// are dear; in fire neutral blocks are nearly free and death blocks end it.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "bot/LevelGrid.h"

enum class Fever { Plain, Smoke, Fire };

class PathPlanner {
public:
    /// Plans from `start` to row `goalRow` (clamped into the grid), searching
    /// rows from `start.y - below` up to the goal. Writes the path, start
    /// first, into `path` (cut to its size) and returns its length; 0 when no
    /// way exists. Allocates only when the grid is larger than before.
    /// Incremental: asked the same again while the grid has not changed
    /// (its Version), it answers from the last search without searching.
    int Plan(const LevelGrid& grid, glm::ivec2 start, int goalRow, int below, Fever fever,
             std::span<glm::ivec2> path);

    /// What entering `cell` costs in `fever`; < 0: never.
    static float Cost(const LevelGrid& grid, glm::ivec2 cell, Fever fever);
    /// The same, worked out once per cell and fever while the grid stays as it is.
    float CostOf(const LevelGrid& grid, glm::ivec2 cell, Fever fever) const;

private:
    /// The cell costs of `fever` for the grid as it is now (NaN: not yet worked out).
    std::vector<float>& CostsFor(const LevelGrid& grid, Fever fever) const;
    /// Dijkstra from `start` (in the grid) to `goalRow`: the path into m_reverse.
    void Search(const LevelGrid& grid, glm::ivec2 start, int goalRow, int below, Fever fever);

    struct Node {
        float cost;
        int index;
    };
    std::vector<float> m_enter;  // the band's cell costs, bordered by cells never entered
    std::vector<float> m_best;
    std::vector<int> m_from;
    std::vector<Node> m_heap;
    std::vector<glm::ivec2> m_reverse;  // the last path found, goal first (empty: none)

    // The last question, to know it again.
    struct Question {
        std::uint64_t grid = 0;  // its Version; 0: none asked yet
        glm::ivec2 start{0};
        int goalRow = 0, below = 0;
        Fever fever = Fever::Plain;
        bool operator==(const Question&) const = default;
    };
    Question m_asked;
    // Cell costs by fever, NaN until worked out, for the grid version beside them.
    mutable std::array<std::vector<float>, 3> m_costs;
    mutable std::array<std::uint64_t, 3> m_costsOf{};
};
