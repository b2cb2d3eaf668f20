// SectionGrid: one section as the editor holds it, a width x height grid of
// cells that are empty, neutral or death; row 0 is the row the ball enters by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/Coordinate.h"
#include "level/Section.h"

enum class GridCell : std::uint8_t { Empty, Neutral, Death };

class SectionGrid {
public:
    SectionGrid() = default;
    /// An empty grid; sizes below 1 make an empty grid of no cells.
    SectionGrid(int width, int height);
    /// The cells of `section` that lie inside width x height; a cell listed as
    /// both neutral and death reads as death (the stronger block).
    static SectionGrid FromSection(const Section& section, int width, int height);

    // --- reading
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
    /// Empty outside the grid.
    GridCell At(int x, int y) const;
    /// NeutralBlocks and DeathBlocks in row order, bottom row first, left to right.
    Section ToSection(std::string name = {}) const;
    /// The rows as the grid files draw them, top row first: '.', '#', 'x'.
    std::vector<std::string> Rows() const;

    // --- editing (cells outside the grid are ignored)
    void Set(int x, int y, GridCell cell);
    /// Empty -> neutral -> death -> empty.
    void Cycle(int x, int y);

    bool operator==(const SectionGrid&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<GridCell> m_cells;  // row-major, row 0 first
};

/// The character a grid file uses for `cell`.
char GridCellCharacter(GridCell cell);
