// The level below a texture: 2x2 means, odd edges and channels kept apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/MipLevels.h"

// The first block sums to 61, and 15.25 rounds to 15; the last case's alpha is (0 + 255) / 2 =
// 127.5 and rounds up to 128. In the 3x2 case only 10, 20, 10, 20 count, and the 90s are dropped.
TEST(MipLevels, EachTexelIsTheRoundedMeanOfTheBlockAboveIt) {
    struct Case {
        const char* what;
        int width, height, channels;
        std::vector<std::uint8_t> texels, expected;
    };
    const Case cases[] = {
        {"a 2x2 block", 2, 2, 1, {0, 10, 20, 31}, {15}},
        {"4x2 into two texels", 4, 2, 1, {0, 0, 200, 200, 0, 0, 100, 100}, {0, 150}},
        {"an odd side leaves its last column out", 3, 2, 1, {10, 20, 90, 10, 20, 90}, {15}},
        {"a 1x3 strip halves only downwards", 1, 3, 1, {40, 80, 255}, {60}},
        {"a single texel stays itself", 1, 1, 1, {77}, {77}},
        {"RGBA: channels are averaged apart", 2, 1, 4, {255, 0, 10, 0, 255, 0, 30, 255}, {255, 0, 20, 128}},
    };
    for (const Case& c : cases) {
        // Handed over empty, so HalveTexels has to size it; the comparison also fails on a texel
        // too many or too few.
        std::vector<std::uint8_t> out;
        HalveTexels(c.texels.data(), c.width, c.height, c.channels, out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}
