// Picture: a picture painted in code, for the designer tools: rectangles,
// stripes and text, in pixels with the origin at the top left and y down (as
// a designer reads a page). It paints into a Texture, which stores its rows
// bottom first, so the texture can be shown on screen or written as a PNG.
#pragma once

#include <string_view>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

class Font;

class Picture {
public:
    Picture(int width, int height);

    int Width() const { return m_texture.Width(); }
    int Height() const { return m_texture.Height(); }
    /// The painted pixels; marked changed by EndPaint.
    const Texture& GetTexture() const { return m_texture; }
    Texture& GetTexture() { return m_texture; }
    /// The colour at (x, y), top-left origin.
    Color At(int x, int y) const { return m_texture.GetPixel(x, Height() - 1 - y); }

    // --- painting (alpha-blended, clipped to the picture)
    void Clear(Color color);
    void FillRect(float x, float y, float width, float height, Color color);
    /// The rectangle's outline, `thickness` pixels inside its edge.
    void FrameRect(float x, float y, float width, float height, float thickness, Color color);
    /// Diagonal stripes `period` pixels apart over the rectangle.
    void Stripes(float x, float y, float width, float height, float period, Color color);
    /// One line of text, its top at `y`, `size` pixels per em; returns its width.
    /// A null font paints nothing.
    float Text(const Font* font, float x, float y, float size, std::string_view text, Color color);
    /// The width Text would paint.
    static float TextWidth(const Font* font, float size, std::string_view text);
    /// Marks the texture changed, so a renderer showing it uploads it again.
    void EndPaint() { m_texture.MarkChanged(); }

private:
    void Blend(int x, int y, Color color, float coverage);

    Texture m_texture;
};
