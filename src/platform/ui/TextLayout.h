// TextLayout: lays text out in a rectangle (lines, word wrap, alignment) and
// adds its glyph quads to a batch. Allocates nothing.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/render/Color.h"

class Font;
class QuadBatch;

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    const Font* font = nullptr;  // nothing is drawn without one
    float size = 24.0f;          // em size, in the rectangle's units
    Color color = Colors::White;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = false;         // break lines at spaces to fit the width
    float lineSpacing = 1.0f;  // factor of the font's line height
    /// A rim round the glyphs so the text reads over any background; alpha 0: none.
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
};

/// A rectangle by its corners: (x0, y0) bottom left, (x1, y1) top right.
struct TextRect {
    float x0, y0, x1, y1;
};

/// Adds the quads of `text` laid out in `rect`; `toPixels` maps the
/// rectangle's units to picture pixels (a 2D affine matrix).
void DrawText(QuadBatch& batch, const glm::mat3& toPixels, TextRect rect, std::string_view text,
              const TextStyle& style);

/// The size `text` takes: its widest line and the height of its lines
/// (`maxWidth` <= 0: no wrapping).
glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0.0f);
