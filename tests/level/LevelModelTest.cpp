// Tests of Coordinate: equality, hash and text form of a section cell.
#include <gtest/gtest.h>

#include <unordered_set>

#include "level/Coordinate.h"

TEST(Coordinate, EqualityComparesBothParts) {
    struct Case {
        Coordinate a, b;
        bool equal;
    };
    const Case cases[] = {
        {{3, 4}, {3, 4}, true},   {{3, 4}, {4, 3}, false},
        {{3, 4}, {3, 5}, false},  {{1, 0}, {0, 31}, false},  // same hash, different cell
        {{-2, 7}, {-2, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(Coordinate, HashIsSeventeenThirtyOneCombinationWithWrapAround) {
    struct Case {
        Coordinate c;
        std::int32_t hash;
    };
    const Case cases[] = {
        {{0, 0}, 16337},
        {{1, 0}, 16368},
        {{0, 31}, 16368},
        {{-1, -1}, 16337 - 31 - 1},
        // 31 * 2^30 wraps in 32 bits: 16337 + 31 * 1073741824 = 16337 - 1073741824 (mod 2^32)
        {{1 << 30, 0}, 16337 - 1073741824},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c.ToString());
        EXPECT_EQ(c.c.GetHashCode(), c.hash);
    }
    EXPECT_EQ(std::hash<Coordinate>{}({1, 0}), std::hash<Coordinate>{}({0, 31}));

    // Colliding hashes still keep distinct cells apart in a hashed set.
    const std::unordered_set<Coordinate> cells{{1, 0}, {0, 31}, {1, 0}};
    EXPECT_EQ(cells.size(), 2u);
}

TEST(Coordinate, TextFormIsXCommaSpaceY) {
    EXPECT_EQ(Coordinate(3, 4).ToString(), "3, 4");
    EXPECT_EQ(Coordinate(-12, 0).ToString(), "-12, 0");
    EXPECT_EQ(Coordinate(0, -7).ToString(), "0, -7");
}
