// Picture: software painting into a texture; text from the fonts' distance fields.
#include "editor/Picture.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"

namespace {
// Paints shapes and text on the CPU, straight into the bytes of an RGBA texture. Rectangles,
// stripes and glyphs all end in Blend, which clips to the picture, turns the top-left y into the
// texture's bottom-first row and mixes the colour over what is there; Clear alone overwrites.
// Painting order therefore decides what is seen. Text reads the glyph shapes from the font's
// distance-field atlas and turns distance into coverage. None of these calls marks the texture
// changed, so a painter calls EndPaint when done.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Picture::Picture(int width, int height) : m_texture(width, height, TextureFormat::RGBA8, "picture") {
    m_texture.SetFilter(TextureFilter::Linear);
}

void Picture::Blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    // Row 0 of the picture is the last row stored: at height 100, y = 0 goes to row 99. The factor
    // 4 is the bytes per pixel.
    const std::size_t i = (static_cast<std::size_t>(Height() - 1 - y) * Width() + x) * 4;
    std::vector<std::uint8_t>& p = m_texture.MutablePixels();
    for (int c = 0; c < 3; ++c) p[i + c] = ToByte(color[c] * a + (p[i + c] / 255.0f) * (1.0f - a));
    // Over an opaque pixel the alpha stays 255, since a + 1 * (1 - a) = 1, whatever the colour's
    // own alpha.
    p[i + 3] = ToByte(a + (p[i + 3] / 255.0f) * (1.0f - a));
}

void Picture::Clear(Color color) {
    std::vector<std::uint8_t>& p = m_texture.MutablePixels();
    for (std::size_t i = 0; i < p.size(); i += 4) {
        for (int c = 0; c < 4; ++c) p[i + c] = ToByte(color[c]);
    }
}

void Picture::FillRect(float x, float y, float width, float height, Color color) {
    // Both edges are rounded, not the size, so rectangles sharing an edge meet with neither gap
    // nor overlap: 0.4 to 1.4 fills pixel 0, and 1.4 to 2.4 fills pixel 1. Clipping here also
    // keeps the loops short for shapes far outside, and an empty or negative size paints nothing.
    const int x0 = std::max(0, static_cast<int>(std::lround(x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(y)));
    const int x1 = std::min(Width(), static_cast<int>(std::lround(x + width)));
    const int y1 = std::min(Height(), static_cast<int>(std::lround(y + height)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) Blend(px, py, color, 1.0f);
}

void Picture::FrameRect(float x, float y, float width, float height, float thickness, Color color) {
    FillRect(x, y, width, thickness, color);
    FillRect(x, y + height - thickness, width, thickness, color);
    // The sides run only between the top and bottom bars, so a translucent colour isn't blended
    // twice in the corners.
    FillRect(x, y + thickness, thickness, height - 2 * thickness, color);
    FillRect(x + width - thickness, y + thickness, thickness, height - 2 * thickness, color);
}

void Picture::Stripes(float x, float y, float width, float height, float period, Color color) {
    const int x0 = std::max(0, static_cast<int>(std::lround(x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(y)));
    const int x1 = std::min(Width(), static_cast<int>(std::lround(x + width)));
    const int y1 = std::min(Height(), static_cast<int>(std::lround(y + height)));
    // At least 2, so the modulo never divides by zero and step / 2 is at least one painted pixel.
    const int step = std::max(2, static_cast<int>(period));
    // The sum px + py is constant along a diagonal, which makes the stripes: with a step of 8,
    // sums 0 to 3 are painted and 4 to 7 left. It counts from the clipped corner, so it is never
    // negative.
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            if (((px - x0) + (py - y0)) % step < step / 2) Blend(px, py, color, 1.0f);
}

float Picture::TextWidth(const Font* font, float size, std::string_view text) {
    if (!font) return 0.0f;
    return font->MeasureLine(text, size);
}

float Picture::Text(const Font* font, float x, float y, float size, std::string_view text, Color color) {
    if (!font) return 0.0f;
    const Texture& atlas = font->Atlas();
    const float scale = size / Font::BASE_SIZE;
    const float baseline = y + font->Ascent() * scale;
    // A field value of 0.5 is the glyph's edge. Scaling by the spread in picture pixels makes the
    // edge about one pixel soft at any text size: with a spread of 8 and scale 0.5 this is 8, so
    // 0.5 gives half coverage and 0.5625 already full.
    const float sharpness = 2.0f * Font::SPREAD * scale;  // coverage per unit of distance-field value
    auto sample = [&](float u, float v) {
        // Bilinear, in atlas pixels (rows bottom first, as the atlas stores them).
        const float ax = u * atlas.Width() - 0.5f;
        const float ay = v * atlas.Height() - 0.5f;
        const int ix = static_cast<int>(std::floor(ax));
        const int iy = static_cast<int>(std::floor(ay));
        const float fx = ax - ix, fy = ay - iy;
        auto at = [&](int px, int py) {
            px = std::clamp(px, 0, atlas.Width() - 1);
            py = std::clamp(py, 0, atlas.Height() - 1);
            return atlas.Pixels()[static_cast<std::size_t>(py) * atlas.Width() + px] / 255.0f;
        };
        const float top = at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx;
        const float bottom = at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    };
    float pen = x;
    int previous = -1;
    for (std::size_t i = 0; i < text.size();) {
        // NextCodepoint moves i past the character it reads; the loop has no other step.
        const int cp = NextCodepoint(text, i);
        if (previous >= 0) pen += font->Kerning(previous, cp) * scale;
        previous = cp;
        const Font::Glyph& g = font->GetGlyph(cp);
        const float left = pen + g.offsetX * scale;
        const float top = baseline - g.offsetY * scale;
        const float w = g.width * scale;
        const float h = g.height * scale;
        const int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(left + w));
        const int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(top + h));
        // Glyphs without a size, such as a space, paint nothing, which also avoids dividing by
        // zero below; the pen still advances.
        for (int py = y0; py < y1 && w > 0 && h > 0; ++py) {
            for (int px = x0; px < x1; ++px) {
                const float s = (px + 0.5f - left) / w;
                const float t = (py + 0.5f - top) / h;
                if (s < 0 || s > 1 || t < 0 || t > 1) continue;
                // t runs down the glyph but the atlas stores rows bottom first, so t = 0 maps to
                // uv.w, the upper edge, and t = 1 to uv.y.
                const float value = sample(g.uv.x + s * (g.uv.z - g.uv.x), g.uv.w - t * (g.uv.w - g.uv.y));
                Blend(px, py, color, std::clamp((value - 0.5f) * sharpness + 0.5f, 0.0f, 1.0f));
            }
        }
        pen += g.advance * scale;
    }
    return pen - x;
}
