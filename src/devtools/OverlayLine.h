// OverlayLine: where the developer overlays draw their one line of text: a
// strip across the top of the screen, 2 % of its height, with a font as tall
// as the strip.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/ui/Gui.h"

struct OverlayLine {
    glm::vec4 rect{0.0f};  // x, y, width, height in pixels, from the top left
    int fontSize = 0;      // pixels

    /// The strip for a screen of `width` x `height` pixels: height * 2 / 100, truncated.
    static OverlayLine ForScreen(int width, int height) {
        const int lineHeight = (height * 2) / 100;
        return {glm::vec4(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(lineHeight)), lineHeight};
    }

    /// A fresh style for the line: upper-left, this font size, `textColor`.
    GuiStyle Style(Color textColor) const {
        GuiStyle style;
        style.alignment = TextAnchor::UpperLeft;
        style.fontSize = static_cast<float>(fontSize);
        style.textColor = textColor;
        return style;
    }
};
