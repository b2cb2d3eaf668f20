// Viewport: where the letterboxed picture lies in the window, for mapping
// window events (mouse, finger) onto picture pixels.
#pragma once

#include <glm/glm.hpp>

struct Viewport {
    // The picture's rectangle in window coordinates (SDL's: origin top left,
    // in window units, which differ from drawable pixels on high-DPI screens).
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    // The picture's size in pixels (what the game's Screen reports).
    int pixelWidth = 1;
    int pixelHeight = 1;
    // The whole window in window coordinates (0 when unknown).
    float windowWidth = 0.0f;
    float windowHeight = 0.0f;

    /// A window point to picture pixels, origin at the bottom left of the
    /// picture; points outside the picture map outside 0..pixelWidth/Height.
    glm::vec2 WindowToPicture(glm::vec2 window) const {
        const float u = (window.x - x) / width;
        const float v = (window.y - y) / height;
        return {u * static_cast<float>(pixelWidth), (1.0f - v) * static_cast<float>(pixelHeight)};
    }
    /// Normalised window coordinates (0..1 across the whole window, as SDL
    /// finger events give them) to picture pixels, origin bottom left.
    glm::vec2 NormalizedToPicture(glm::vec2 normalized, glm::vec2 windowSize) const {
        return WindowToPicture(normalized * windowSize);
    }
    /// Whether a window point falls on the picture (not on the bars).
    bool Contains(glm::vec2 window) const {
        return window.x >= x && window.x < x + width && window.y >= y && window.y < y + height;
    }
};
