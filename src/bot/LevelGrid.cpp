// LevelGrid: the bot's picture of the level.
#include "bot/LevelGrid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
std::atomic<std::uint64_t> g_versions{0};
}

void LevelGrid::Reset(int width, int rows) {
    m_width = std::max(width, 0);
    m_rows = std::max(rows, 0);
    m_cells.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_rows), Cell::Empty);
    m_changed = true;
}

bool LevelGrid::Adopt(LevelGrid& seen) {
    if (seen.m_width == m_width && seen.m_rows == m_rows && seen.m_cells.size() == m_cells.size() &&
        std::memcmp(seen.m_cells.data(), m_cells.data(), m_cells.size()) == 0)
        return false;
    std::swap(m_cells, seen.m_cells);
    std::swap(m_width, seen.m_width);
    std::swap(m_rows, seen.m_rows);
    m_changed = true;
    seen.m_changed = true;
    return true;
}

void LevelGrid::NewVersion() const {
    m_version = g_versions.fetch_add(1, std::memory_order_relaxed) + 1;
    m_changed = false;
}

void LevelGrid::Set(int column, int row, Cell cell) {
    if (column < 0 || row < 0 || column >= m_width || row >= m_rows) return;
    Cell& slot = m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                         static_cast<std::size_t>(column)];
    // A death block outweighs a neutral one in the same cell; a closed bar outweighs both.
    if (static_cast<int>(cell) > static_cast<int>(slot)) {
        slot = cell;
        m_changed = true;
    }
}
