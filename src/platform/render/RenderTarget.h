// RenderTarget: an off-screen picture (colour and a 24-bit depth buffer) that
// a camera draws into instead of the window; its pixels can be read back.
// The renderer makes its GPU side on first use; destroying the target frees it.
#pragma once

#include <memory>

class Texture;

/// The GPU side of a render target, made and used by the renderer only.
class RenderTargetResource {
public:
    virtual ~RenderTargetResource() = default;
    /// Copies the whole picture into `out` (RGBA8, rows bottom to top).
    virtual bool ReadPixels(Texture& out) = 0;
};

class RenderTarget {
public:
    /// A target of `width` x `height` pixels (each at least 1).
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Always 24: the depth buffer's bits.
    int DepthBits() const { return 24; }

    /// Copies the picture last drawn into `out` (resized to RGBA8 width x
    /// height). False when nothing was ever drawn into it (or no GPU: headless),
    /// in which case `out` is transparent black.
    bool ReadPixels(Texture& out) const;

    // --- for the renderer
    RenderTargetResource* Resource() const { return m_resource.get(); }
    void SetResource(std::unique_ptr<RenderTargetResource> resource);

private:
    int m_width;
    int m_height;
    std::unique_ptr<RenderTargetResource> m_resource;
};
