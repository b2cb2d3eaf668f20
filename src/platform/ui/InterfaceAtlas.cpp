// InterfaceAtlas: rectangles stacked from the bottom of the texture.
#include "platform/ui/InterfaceAtlas.h"

glm::vec2 InterfaceAtlas::Region::ToTexture(glm::vec2 uv) const {
    // For a region at y 512 with height 512, a v of 0.5 becomes 768 / 2048 = 0.375.
    return {(static_cast<float>(x) + uv.x * static_cast<float>(width)) / static_cast<float>(WIDTH),
            (static_cast<float>(y) + uv.y * static_cast<float>(height)) / static_cast<float>(HEIGHT)};
}

InterfaceAtlas::Region InterfaceAtlas::Reserve(int width, int height) {
    // Refusal comes before the texture is made, so a request that cannot fit allocates nothing.
    // The gutter is not counted here, so a last region may end exactly at the top row.
    if (width <= 0 || height <= 0 || width > WIDTH || m_top + height > HEIGHT) return {};
    if (m_texture.Width() == 0) {
        m_texture = Texture(WIDTH, HEIGHT, TextureFormat::R8, "InterfaceAtlas");
        m_texture.SetFilter(TextureFilter::Linear);
    }
    const Region region{0, m_top, width, height};
    // Regions take whole rows from x 0, so a narrow one uses up as much height as a wide one, and
    // nothing is ever given back.
    m_top += height + GUTTER;
    return region;
}

glm::vec2 InterfaceAtlas::SolidTexel() {
    if (!m_solid.Valid()) {
        constexpr int SIZE = 4;  // a few texels: filtering at the centre reads only solid ones
        m_solid = Reserve(SIZE, SIZE);
        if (!m_solid.Valid()) return {0.0f, 0.0f};
        auto& pixels = m_texture.MutablePixels();
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                pixels[static_cast<std::size_t>(m_solid.y + y) * WIDTH + m_solid.x + x] = 255;
        m_texture.MarkChanged();
    }
    return m_solid.ToTexture({0.5f, 0.5f});
}
