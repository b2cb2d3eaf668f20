// ProceduralTextures: the pixel recipes.
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace procedural {
Texture FloorTile(int size) {
    Texture t(size, size, TextureFormat::RGBA8, "FloorTile");
    const float grout = 0.05f;  // fraction of the tile
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at texel centres keeps the tile symmetric, with equal grout on opposite
            // sides.
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float edge =
                std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));  // 0 at the tile's border
            // Grout is flat up to 0.025 from the border, then ramps to full tile at 0.075;
            // halfway, at 0.05, the shade is 0.90.
            const float line = std::clamp((edge - grout * 0.5f) / grout, 0.0f, 1.0f);
            const float shade = 0.80f + 0.20f * line;
            t.SetPixel(x, y, {shade, shade, shade, 1.0f});
        }
    }
    t.SetWrap(TextureWrap::Repeat);
    t.SetFilter(TextureFilter::Trilinear);
    return t;
}

Texture WarningStripes(int size, int stripes, float dark) {
    Texture t(size, size, TextureFormat::RGBA8, "WarningStripes");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Along the diagonal, `stripes` light and dark bands per tile, softened at their edges.
            const float s = std::fmod((x + y + 1.0f) / size * stripes, 1.0f);
            // Light around s = 0 and dark around s = 0.5, each half the period. Scaling by size /
            // stripes turns the distance into texels, so the blend is two texels wide along x at
            // any size.
            const float band =
                std::clamp((std::abs(s - 0.5f) - 0.25f) * size / stripes * 0.5f + 0.5f, 0.0f, 1.0f);
            const float shade = dark + (1.0f - dark) * band;
            t.SetPixel(x, y, {shade, shade, shade, 1.0f});
        }
    }
    t.SetWrap(TextureWrap::Repeat);
    t.SetFilter(TextureFilter::Trilinear);
    return t;
}

Texture Checker(int size, int cells, float dark) {
    Texture t(size, size, TextureFormat::RGBA8, "Checker");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Multiplying before the integer division keeps cell indices below `cells`, even when
            // `size` isn't a multiple. An even `cells` keeps colours alternating across the
            // repeat.
            const bool light = ((x * cells / size) + (y * cells / size)) % 2 == 0;
            const float shade = light ? 1.0f : dark;
            t.SetPixel(x, y, {shade, shade, shade, 1.0f});
        }
    t.SetWrap(TextureWrap::Repeat);
    t.SetFilter(TextureFilter::Nearest);
    return t;
}
}  // namespace procedural
