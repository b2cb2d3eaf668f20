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
    return !FindCrossing(section, settings).empty();
}
