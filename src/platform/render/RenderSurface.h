// RenderSurface: what the GL renderer draws onto (the window, or the hidden
// offscreen one): its drawable size, where the letterboxed picture lies in
// it, and how to show a finished frame. The GL context must be current.
#pragma once

#include <glm/glm.hpp>

/// A rectangle in drawable pixels, origin at the bottom left (as GL counts).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    /// The whole drawable, pixels.
    virtual glm::ivec2 DrawableSize() const = 0;
    /// The picture inside it (the rest are the letterbox bars).
    virtual PixelRect PictureRect() const = 0;
    /// Shows the finished frame.
    virtual void Present() = 0;
};
