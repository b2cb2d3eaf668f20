// PathPlanner: Dijkstra over a band of the grid.
#include "bot/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Any negative number would do: every cell that can be entered costs at least 1, so Search only
// tests for less than zero.
constexpr float kNever = -1.0f;

// Diagonal neighbours count too. Cells outside the grid read as Closed, so the field's edge never
// makes a cell risky.
bool NextToDeath(const LevelGrid& grid, glm::ivec2 c) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && grid.At(c.x + dx, c.y + dy) == LevelGrid::Cell::Death) return true;
    return false;
}

// Only the left and right neighbours are looked at, and Closed ones don't count, so a column along
// the field's edge isn't charged for it.
bool NextToBlock(const LevelGrid& grid, glm::ivec2 c) {
    const LevelGrid::Cell sides[2] = {grid.At(c.x - 1, c.y), grid.At(c.x + 1, c.y)};
    for (LevelGrid::Cell s : sides)
        if (s == LevelGrid::Cell::Neutral || s == LevelGrid::Cell::Death) return true;
    return false;
}
}  // namespace

// An empty cell with a death block directly to its left costs 1 + 3 + 0.6 = 4.6 in plain, 1 + 2 +
// 0.6 = 3.6 in smoke and 1 + 2 = 3 in fire.
float PathPlanner::Cost(const LevelGrid& grid, glm::ivec2 cell, Fever fever) {
    using Cell = LevelGrid::Cell;
    switch (grid.At(cell.x, cell.y)) {
        case Cell::Closed:
            return kNever;
        case Cell::Neutral:
            return fever == Fever::Fire ? 1.2f : fever == Fever::Smoke ? 12.0f : kNever;
        case Cell::Death:
            // Outside plain a touch only ends the fever, but it leaves the ball plain and fast among death blocks.
            return fever == Fever::Plain ? kNever : 60.0f;
        case Cell::Empty:
            break;
    }
    float cost = 1.0f;
    if (NextToDeath(grid, cell)) cost += fever == Fever::Plain ? 3.0f : 2.0f;  // a slip here is fatal, or soon will be
    if (fever != Fever::Fire && NextToBlock(grid, cell)) cost += 0.6f;    // keep to the middle of gaps
    return cost;
}

// Each fever has its own table and version, so a change of fever keeps the other tables. A new
// grid version sets the whole table back to NaN.
std::vector<float>& PathPlanner::CostsFor(const LevelGrid& grid, Fever fever) const {
    const auto f = static_cast<std::size_t>(fever);
    std::vector<float>& costs = m_costs[f];
    if (m_costsOf[f] != grid.Version()) {
        m_costsOf[f] = grid.Version();
        costs.assign(static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Rows()),
                     std::numeric_limits<float>::quiet_NaN());
    }
    return costs;
}

float PathPlanner::CostOf(const LevelGrid& grid, glm::ivec2 cell, Fever fever) const {
    const int w = grid.Width();
    // A cell outside has no entry in the table, and a negative column would land in another row's
    // entry. Cost answers kNever for it.
    if (cell.x < 0 || cell.y < 0 || cell.x >= w || cell.y >= grid.Rows()) return Cost(grid, cell, fever);
    float& cost = CostsFor(grid, fever)[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(w) +
                                        static_cast<std::size_t>(cell.x)];
    // NaN marks the gap because kNever is itself a result worth keeping.
    if (std::isnan(cost)) cost = Cost(grid, cell, fever);
    return cost;
}

int PathPlanner::Plan(const LevelGrid& grid, glm::ivec2 start, int goalRow, int below, Fever fever,
                      std::span<glm::ivec2> path) {
    const int w = grid.Width();
    if (w <= 0 || grid.Rows() <= 0 || path.empty()) return 0;
    goalRow = std::clamp(goalRow, 0, grid.Rows() - 1);
    start.x = std::clamp(start.x, 0, w - 1);
    start.y = std::clamp(start.y, 0, grid.Rows() - 1);
    // Built after the clamping, so goal rows beyond the top count as the same question. A search
    // that found no way is remembered too, as an empty m_reverse.
    const Question question{grid.Version(), start, goalRow, below, fever};
    if (question != m_asked) {
        m_asked = question;
        Search(grid, start, goalRow, below, fever);
    }
    // When `path` is shorter than the way found, the goal's end is cut off and the steps nearest
    // the start remain.
    const int length = static_cast<int>(std::min(m_reverse.size(), path.size()));
    for (int i = 0; i < length; ++i)
        path[static_cast<std::size_t>(i)] = m_reverse[m_reverse.size() - 1 - static_cast<std::size_t>(i)];
    return length;
}

void PathPlanner::Search(const LevelGrid& grid, glm::ivec2 start, int goalRow, int below, Fever fever) {
    const int w = grid.Width();
    m_reverse.clear();
    // With start row 5, goal row 9 and below 2, the band is rows 3 to 9, seven rows.
    const int low = std::max(0, std::min(start.y, goalRow) - below);
    const int high = std::max(start.y, goalRow);
    const int rows = high - low + 1;
    // The band with a border of cells never entered around it, so a step
    // needs no test of where it leads: index (row - low + 1) * stride + column + 1.
    const int stride = w + 2;
    const std::size_t size = static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(stride);
    m_best.assign(size, std::numeric_limits<float>::infinity());
    // The start keeps its -1, which ends the walk back from the goal.
    m_from.assign(size, -1);
    m_enter.assign(size, kNever);
    m_heap.clear();
    // Each cell is expanded at most once and pushes at most four neighbours, so the heap never
    // outgrows this.
    m_heap.reserve(size * 4);
    // What entering each cell of the band costs, from the table of the grid as it is.
    float* costs = CostsFor(grid, fever).data();
    for (int y = low; y <= high; ++y) {
        float* row = costs + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        float* enter = m_enter.data() + static_cast<std::size_t>(y - low + 1) * static_cast<std::size_t>(stride) + 1;
        for (int x = 0; x < w; ++x) {
            if (std::isnan(row[x])) row[x] = Cost(grid, {x, y}, fever);
            enter[x] = row[x];
        }
    }
    // The inverse of the index above: with w = 5 and low = 3, cell (2, 4) has index 2 * 7 + 3 =
    // 17, and 17 gives back column 2, row 4.
    auto cellOf = [&](int i) { return glm::ivec2(i % stride - 1, i / stride - 1 + low); };
    auto later = [](const Node& a, const Node& b) { return a.cost > b.cost; };
    const int goalFirst = (goalRow - low + 1) * stride, goalEnd = goalFirst + stride;

    // The start's own cost is never charged or tested, so a way can be planned even from a cell
    // that could not be entered.
    const int first = (start.y - low + 1) * stride + start.x + 1;
    m_best[static_cast<std::size_t>(first)] = 0.0f;
    m_heap.push_back({0.0f, first});
    int goal = -1;
    // Up, left, right, down; going back down costs time.
    const int steps[4] = {stride, -1, 1, -stride};
    static constexpr float kDownhill[4] = {0.0f, 0.0f, 0.0f, 1.5f};
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end(), later);
        const Node node = m_heap.back();
        m_heap.pop_back();
        // A cell reached more cheaply later is pushed again and its old entry stays in the heap;
        // this drops the outdated one.
        if (node.cost > m_best[static_cast<std::size_t>(node.index)]) continue;
        // Tested when a cell is taken out, not when it is pushed: only then is its cost final, so
        // the first goal cell taken is the cheapest in the row.
        if (node.index >= goalFirst && node.index < goalEnd) {
            goal = node.index;
            break;
        }
        for (int k = 0; k < 4; ++k) {
            const int ni = node.index + steps[k];
            const float enter = m_enter[static_cast<std::size_t>(ni)];
            // This also stops at the border, which keeps every index inside the arrays.
            if (enter < 0.0f) continue;
            const float total = node.cost + enter + kDownhill[k];
            if (total < m_best[static_cast<std::size_t>(ni)]) {
                m_best[static_cast<std::size_t>(ni)] = total;
                m_from[static_cast<std::size_t>(ni)] = node.index;
                m_heap.push_back({total, ni});
                std::push_heap(m_heap.begin(), m_heap.end(), later);
            }
        }
    }
    // m_reverse was cleared at the start, so Plan then returns 0.
    if (goal < 0) return;
    m_reverse.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(w));
    for (int i = goal; i >= 0; i = m_from[static_cast<std::size_t>(i)]) m_reverse.push_back(cellOf(i));
}
