/*
 * Averages blocks of four texels into one, channel by channel, to make one smaller level of an
 * image from the level above.
 */
#include "platform/render/MipLevels.h"

#include <algorithm>

// `texels` must not point into `out`, which is resized before the first read.
void HalveTexels(const std::uint8_t* texels, int width, int height, int channels, std::vector<std::uint8_t>& out) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    out.resize(static_cast<std::size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        // The clamp matters for a side of 1, where both indices become 0 and the row counts twice.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < channels; ++c) {
                const auto at = [&](int tx, int ty) { return texels[(static_cast<std::size_t>(ty) * width + tx) * channels + c]; };
                const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 rounds to nearest: a sum of 7 gives 2, where plain division gives 1.
                out[(static_cast<std::size_t>(y) * w + x) * channels + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}
