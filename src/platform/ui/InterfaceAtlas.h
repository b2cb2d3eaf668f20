// InterfaceAtlas: one single-channel distance-field texture that the fonts'
// glyphs and the drawn icons share, so a canvas of text and icons draws as
// one run of quads (one draw call) instead of one per change of texture.
// Each user reserves a rectangle once and writes its pixels there.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

class InterfaceAtlas {
public:
    static constexpr int WIDTH = 1024;   // pixels; the widest user (a font) is this wide
    static constexpr int HEIGHT = 2048;  // pixels: two fonts and the icon sheet, with room to spare
    static constexpr int GUTTER = 4;     // pixels between rectangles, so filtering never crosses

    /// A rectangle of the texture: x, y from the bottom left, pixels.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
        bool Valid() const { return width > 0; }
        /// A coordinate of the region's own 0..1 square as one of the whole texture.
        glm::vec2 ToTexture(glm::vec2 uv) const;
    };

    /// Room for `width` x `height` pixels; an invalid region once full (the
    /// caller then keeps a texture of its own). The texture is made on the
    /// first reservation.
    Region Reserve(int width, int height);

    /// A texel wholly inside the distance field (its centre, in texture
    /// coordinates), for plain-colour quads drawn from the atlas (see
    /// QuadBatch::SetSolidTexel). Made on first use.
    glm::vec2 SolidTexel();

    Texture& GetTexture() { return m_texture; }
    const Texture& GetTexture() const { return m_texture; }

private:
    Texture m_texture;
    int m_top = 0;  // rows used from the bottom
    Region m_solid;
};
