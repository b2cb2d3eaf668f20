// InterfaceAtlas: rectangles stacked from the bottom of the texture.
#include "platform/ui/InterfaceAtlas.h"

glm::vec2 InterfaceAtlas::Region::ToTexture(glm::vec2 uv) const {
    return {(static_cast<float>(x) + uv.x * static_cast<float>(width)) / static_cast<float>(WIDTH),
            (static_cast<float>(y) + uv.y * static_cast<float>(height)) / static_cast<float>(HEIGHT)};
}

InterfaceAtlas::Region InterfaceAtlas::Reserve(int width, int height) {
    if (width <= 0 || height <= 0 || width > WIDTH || m_top + height > HEIGHT) return {};
    if (m_texture.Width() == 0) {
        m_texture = Texture(WIDTH, HEIGHT, TextureFormat::R8, "InterfaceAtlas");
        m_texture.SetFilter(TextureFilter::Linear);
    }
    const Region region{0, m_top, width, height};
    m_top += height + GUTTER;
    return region;
}
