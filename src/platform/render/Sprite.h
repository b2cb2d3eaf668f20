// Sprite: a picture cut from a texture, for interface images and decals.
// A distance-field sprite stores the distance to its shape's edge instead of
// colour, so it stays sharp at any size it is drawn at.
#pragma once

#include <glm/glm.hpp>
#include <string>

class Texture;

class Sprite {
public:
    Sprite() = default;
    /// The whole of `texture`.
    explicit Sprite(const Texture* texture, std::string name = {});

    const Texture* GetTexture() const { return m_texture; }
    /// Cuts the sprite from another texture (its rectangle then counts in that one's pixels).
    void SetTexture(const Texture* texture) { m_texture = texture; }
    const std::string& Name() const { return m_name; }

    /// The sprite's rectangle in texture pixels (x, y from the bottom left, width, height).
    glm::vec4 Rect() const { return m_rect; }
    void SetRect(glm::vec4 rect) { m_rect = rect; }
    /// The rectangle in texture coordinates: (u0, v0, u1, v1).
    glm::vec4 UvRect() const;

    /// 9-slice borders in sprite pixels (left, bottom, right, top): sliced
    /// images keep these edges unstretched.
    glm::vec4 Border() const { return m_border; }
    void SetBorder(glm::vec4 border) { m_border = border; }

    /// Where the sprite's origin lies, 0..1 across its rectangle (centre by default).
    glm::vec2 Pivot() const { return m_pivot; }
    void SetPivot(glm::vec2 pivot) { m_pivot = pivot; }
    /// Sprite pixels per world unit, for decals (SpriteRenderer).
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { m_pixelsPerUnit = ppu > 0.0f ? ppu : m_pixelsPerUnit; }

    /// Distance field: the texture's single channel holds 0.5 at the edge,
    /// rising inside; `spread` is how many sprite pixels 0..1 spans.
    bool IsDistanceField() const { return m_distanceField; }
    float DistanceSpread() const { return m_spread; }
    void SetDistanceField(bool on, float spread) {
        m_distanceField = on;
        m_spread = spread;
    }

private:
    const Texture* m_texture = nullptr;
    std::string m_name;
    glm::vec4 m_rect{0.0f};
    glm::vec4 m_border{0.0f};
    glm::vec2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.0f;
    bool m_distanceField = false;
    float m_spread = 8.0f;
};
