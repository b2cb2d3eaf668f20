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

bool LevelGrid::NoneNear(glm::vec2 from, glm::vec2 to, float reach, unsigned kinds) const {
    // Row by row: the part of the line within `reach` of the row, widened by
    // `reach` to each side, gives the columns a point near the line can be in.
    const glm::vec2 d = to - from;
    const float half = 0.5f * static_cast<float>(m_width);
    const int low = Floor(std::min(from.y, to.y) - reach);
    const int high = Floor(std::max(from.y, to.y) + reach);
    for (int row = low; row <= high; ++row) {
        float t0 = 0.0f, t1 = 1.0f;
        if (std::abs(d.y) > 1e-3f) {
            float a = (static_cast<float>(row) - reach - from.y) / d.y;
            float b = (static_cast<float>(row) + 1.0f + reach - from.y) / d.y;
            if (a > b) std::swap(a, b);
            t0 = std::max(a, 0.0f);
            t1 = std::min(b, 1.0f);
            if (t0 > t1) return false;  // only rounding brings this: not sure, so not clear
        }
        const float x0 = from.x + d.x * t0, x1 = from.x + d.x * t1;
        const int first = Floor(std::min(x0, x1) - reach + half);
        const int last = Floor(std::max(x0, x1) + reach + half);
        for (int column = first; column <= last; ++column)
            if (kinds & Kind(At(column, row))) return false;
    }
    return true;
}
