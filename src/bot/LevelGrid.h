// LevelGrid: the level as the bot sees it, one cell per grid square of the
// level frame: empty, a whole neutral or death block, or closed (a passed
// checkpoint's bar, or outside the field). Column c spans x from
// -width/2 + c to -width/2 + c + 1; row r spans y from r to r + 1.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class LevelGrid {
public:
    enum class Cell : std::uint8_t { Empty, Neutral, Death, Closed };

    /// Clears to `width` x `rows` empty cells; allocates only when the level is larger than before.
    void Reset(int width, int rows);
    void Set(int column, int row, Cell cell);
    /// Closed outside the grid.
    Cell At(int column, int row) const {
        if (column < 0 || row < 0 || column >= m_width || row >= m_rows) return Cell::Closed;
        return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                       static_cast<std::size_t>(column)];
    }
    /// Takes the cells of `seen` if they differ from these (by swapping
    /// storage: nothing is allocated); true when they did. `seen` is left
    /// with some earlier picture, to be Reset before its next use.
    bool Adopt(LevelGrid& seen);
    /// Changes whenever a cell or the size changes, and no two grids share
    /// one: whatever was worked out from the grid holds while it stays.
    std::uint64_t Version() const {
        if (m_changed) NewVersion();
        return m_version;
    }

    /// The bit of `cell` in a set of kinds of cells.
    static constexpr unsigned Kind(Cell cell) { return 1u << static_cast<unsigned>(cell); }
    /// True when no cell of the kinds in `kinds` (cells outside the grid are
    /// closed) holds a point within `reach` of the line from `from` to `to`.
    /// Cautious: rounding may make it answer false near the edge, never true.
    bool NoneNear(glm::vec2 from, glm::vec2 to, float reach, unsigned kinds) const;

    int Width() const { return m_width; }
    int Rows() const { return m_rows; }

    // --- between cells and the level frame
    glm::ivec2 CellAt(glm::vec2 position) const {
        return glm::ivec2(Floor(position.x + 0.5f * static_cast<float>(m_width)), Floor(position.y));
    }
    glm::vec2 Centre(glm::ivec2 cell) const {
        return glm::vec2(static_cast<float>(cell.x) - 0.5f * static_cast<float>(m_width) + 0.5f,
                         static_cast<float>(cell.y) + 0.5f);
    }

private:
    void NewVersion() const;
    /// floor, as an int, without a call into the maths library (the bot asks for many cells a frame).
    static int Floor(float x) {
        const int i = static_cast<int>(x);
        return x < static_cast<float>(i) ? i - 1 : i;
    }

    int m_width = 0;
    int m_rows = 0;
    std::vector<Cell> m_cells;
    mutable std::uint64_t m_version = 0;
    mutable bool m_changed = true;  // a new version is due
};
