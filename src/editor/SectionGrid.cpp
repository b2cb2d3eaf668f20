// SectionGrid: cells of one section, to and from the level's Section.
#include "editor/SectionGrid.h"

// Keeps the cells in one row-major vector and converts them to and from a section's two block
// lists. Cycle, ToSection and Rows go through At and Set, so the bounds checks there cover them
// too. If either size is below 1, both become 0, which makes a 5 x 0 grid equal to a default one.
SectionGrid::SectionGrid(int width, int height)
    : m_width(width > 0 && height > 0 ? width : 0),
      m_height(width > 0 && height > 0 ? height : 0),
      m_cells(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), GridCell::Empty) {}

SectionGrid SectionGrid::FromSection(const Section& section, int width, int height) {
    SectionGrid grid(width, height);
    for (const Coordinate& c : section.NeutralBlocks) grid.Set(c.X(), c.Y(), GridCell::Neutral);
    // This pass must come second: Set overwrites, which is how death wins over neutral.
    for (const Coordinate& c : section.DeathBlocks) grid.Set(c.X(), c.Y(), GridCell::Death);
    return grid;
}

GridCell SectionGrid::At(int x, int y) const {
    if (!Contains(x, y)) return GridCell::Empty;
    // With width 5, cell (2, 3) is at 3 * 5 + 2 = 17. Without the check above, (5, 0) would read
    // the first cell of row 1.
    return m_cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void SectionGrid::Set(int x, int y, GridCell cell) {
    if (!Contains(x, y)) return;
    m_cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = cell;
}

void SectionGrid::Cycle(int x, int y) {
    // Outside the grid At says Empty and the Set that follows is ignored, so nothing changes.
    switch (At(x, y)) {
        case GridCell::Empty: Set(x, y, GridCell::Neutral); break;
        case GridCell::Neutral: Set(x, y, GridCell::Death); break;
        case GridCell::Death: Set(x, y, GridCell::Empty); break;
    }
}

Section SectionGrid::ToSection(std::string name) const {
    Section section;
    section.Name = std::move(name);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y) == GridCell::Neutral) section.NeutralBlocks.emplace_back(x, y);
            if (At(x, y) == GridCell::Death) section.DeathBlocks.emplace_back(x, y);
        }
    }
    return section;
}

std::vector<std::string> SectionGrid::Rows() const {
    std::vector<std::string> rows;
    // Row 0 is stored first but drawn last, hence the downward count; y must stay signed for the
    // loop to end.
    for (int y = m_height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < m_width; ++x) row += GridCellCharacter(At(x, y));
        rows.push_back(std::move(row));
    }
    return rows;
}

char GridCellCharacter(GridCell cell) {
    switch (cell) {
        case GridCell::Neutral: return '#';
        case GridCell::Death: return 'x';
        case GridCell::Empty: break;
    }
    return '.';
}
