// Coordinate: one cell of a section, column X from the left edge and row Y from the bottom row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Coordinate {
public:
    // Construction: a cell is fixed once made.
    constexpr Coordinate() = default;
    constexpr Coordinate(std::int32_t x, std::int32_t y) : m_x(x), m_y(y) {}

    // Reading
    constexpr std::int32_t X() const { return m_x; }  // column, 0 = left edge
    constexpr std::int32_t Y() const { return m_y; }  // row, 0 = bottom row

    // Comparison
    /// Both X and Y equal.
    constexpr bool Equals(const Coordinate& other) const { return m_x == other.m_x && m_y == other.m_y; }
    friend constexpr bool operator==(const Coordinate& a, const Coordinate& b) { return a.Equals(b); }
    friend constexpr bool operator!=(const Coordinate& a, const Coordinate& b) { return !a.Equals(b); }

    /// 16337 + 31 * X + Y, wrapping in 32 bits (seed 17, factor 31, X then Y).
    constexpr std::int32_t GetHashCode() const {
        std::uint32_t hash = 17u;
        hash = hash * 31u + static_cast<std::uint32_t>(m_x);
        hash = hash * 31u + static_cast<std::uint32_t>(m_y);
        return static_cast<std::int32_t>(hash);
    }

    // Text
    /// "X, Y" in decimal, e.g. "3, -1".
    std::string ToString() const;

private:
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
};

template <>
struct std::hash<Coordinate> {
    std::size_t operator()(const Coordinate& c) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(c.GetHashCode()));
    }
};
