// RenderTarget: size and read-back through the GPU side.
#include "platform/render/RenderTarget.h"

#include <algorithm>

#include "platform/render/Texture.h"

RenderTarget::RenderTarget(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {}
RenderTarget::~RenderTarget() = default;

// Takes ownership; a resource held before is destroyed here.
void RenderTarget::SetResource(std::unique_ptr<RenderTargetResource> resource) {
    m_resource = std::move(resource);
}

bool RenderTarget::ReadPixels(Texture& out) const {
    // Reallocates only on a mismatch, so repeated reads into one texture reuse its storage; the
    // name is kept.
    if (out.Width() != m_width || out.Height() != m_height || out.Format() != TextureFormat::RGBA8)
        out = Texture(m_width, m_height, TextureFormat::RGBA8, out.Name());
    if (m_resource && m_resource->ReadPixels(out)) {
        out.MarkChanged();
        return true;
    }
    // Also reached when the resource's read fails, so whatever it left in `out` is cleared.
    std::fill(out.MutablePixels().begin(), out.MutablePixels().end(), 0);
    out.MarkChanged();
    return false;
}
