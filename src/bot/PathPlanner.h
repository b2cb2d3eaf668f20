// PathPlanner: the cheapest way up through the grid, from the ball's cell to
// any cell of a goal row, moving up, down, left or right. What a cell costs
// depends on the fever: in plain a block is a wall and a death block's
// neighbours are risky; in smoke touching anything ends the fever, so blocks
// are dear; in fire neutral blocks are nearly free and death blocks end it.
#pragma once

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
    int Plan(const LevelGrid& grid, glm::ivec2 start, int goalRow, int below, Fever fever,
             std::span<glm::ivec2> path);

    /// What entering `cell` costs in `fever`; < 0: never.
    static float Cost(const LevelGrid& grid, glm::ivec2 cell, Fever fever);

private:
    struct Node {
        float cost;
        int index;
    };
    std::vector<float> m_best;
    std::vector<int> m_from;
    std::vector<Node> m_heap;
    std::vector<glm::ivec2> m_reverse;
};
