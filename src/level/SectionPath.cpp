// SectionPath: a breadth-first walk over the empty cells of a section.
#include "level/SectionPath.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

std::vector<Coordinate> FindCrossing(const Section& section, const LevelSetting& settings) {
    const int width = settings.SectionWidth();
    const int height = settings.SectionHeight();
    if (width <= 0 || height <= 0) return {};
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto index = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };

    std::vector<std::uint8_t> blocked(cells, 0);
    auto mark = [&](const std::vector<Coordinate>& blocks) {
        for (const Coordinate& c : blocks) {
            if (c.X() >= 0 && c.X() < width && c.Y() >= 0 && c.Y() < height) blocked[index(c.X(), c.Y())] = 1;
        }
    };
    mark(section.NeutralBlocks);
    mark(section.DeathBlocks);

    // Every open cell of the bottom row is a start; the first top-row cell reached ends the walk.
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::vector<std::size_t> cameFrom(cells, NONE);
    std::vector<std::uint8_t> seen(cells, 0);
    std::vector<std::size_t> queue;
    queue.reserve(cells);
    for (int x = 0; x < width; ++x) {
        if (!blocked[index(x, 0)]) {
            seen[index(x, 0)] = 1;
            queue.push_back(index(x, 0));
        }
    }
    static constexpr std::array<std::array<int, 2>, 4> STEPS{{{0, 1}, {-1, 0}, {1, 0}, {0, -1}}};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::size_t at = queue[head];
        const int x = static_cast<int>(at % width);
        const int y = static_cast<int>(at / width);
        if (y == height - 1) {
            std::vector<Coordinate> path;
            for (std::size_t step = at; step != NONE; step = cameFrom[step]) {
                path.emplace_back(static_cast<int>(step % width), static_cast<int>(step / width));
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const auto& [dx, dy] : STEPS) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
            const std::size_t next = index(nx, ny);
            if (blocked[next] || seen[next]) continue;
            seen[next] = 1;
            cameFrom[next] = at;
            queue.push_back(next);
        }
    }
    return {};
}

bool CanCrossWithoutFever(const Section& section, const LevelSetting& settings) {
    // Every start of the game checks every section, so the answer alone is found
    // a row at a time: each row's open cells as the bits of one word, spread
    // sideways and to the rows above and below until nothing more is reached.
    const int width = settings.SectionWidth();
    const int height = settings.SectionHeight();
    constexpr int WORD = 64;
    if (width <= 0 || height <= 0) return false;
    if (width > WORD) return !FindCrossing(section, settings).empty();
    const std::uint64_t all = width == WORD ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    std::vector<std::uint64_t> open(static_cast<std::size_t>(height), all);
    auto mark = [&](const std::vector<Coordinate>& blocks) {
        for (const Coordinate& c : blocks) {
            if (c.X() >= 0 && c.X() < width && c.Y() >= 0 && c.Y() < height)
                open[static_cast<std::size_t>(c.Y())] &= ~(std::uint64_t{1} << c.X());
        }
    };
    mark(section.NeutralBlocks);
    mark(section.DeathBlocks);
    std::vector<std::uint64_t> reached(static_cast<std::size_t>(height), 0);
    reached[0] = open[0];
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t y = 0; y < reached.size(); ++y) {
            std::uint64_t row = reached[y];
            if (y > 0) row |= reached[y - 1] & open[y];
            if (y + 1 < reached.size()) row |= reached[y + 1] & open[y];
            for (;;) {  // along the row, through open cells
                const std::uint64_t wider = (row | (row << 1) | (row >> 1)) & open[y];
                if (wider == row) break;
                row = wider;
            }
            if (row != reached[y]) {
                reached[y] = row;
                grew = true;
            }
        }
        if (reached.back()) return true;
    }
    return false;
}
