// QuadBatch: where drawing contributed by other layers (particles, the
// interface canvas, immediate labels) goes: textured quads, merged into as
// few draw calls as their textures and blending allow.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Material.h"

class Camera;
class Texture;

struct QuadVertex {
    glm::vec3 position;  // picture pixels (origin bottom left) on screen; world units in the 3D view
    glm::vec2 uv;
    Color color;
    /// Distance-field quads only: a rim round the shape (solid next to its
    /// edge, then a soft shadow out to the field's spread) that keeps it
    /// readable on any background; its alpha also scales with `color`'s.
    /// Alpha 0 (the default): no rim.
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
};

/// How a quad's texture is read.
enum class QuadShading {
    Textured,       // colour x texture (RGBA, or R8 read as white with alpha)
    DistanceField,  // the texture's first channel is a distance field: 0.5 at the edge
};

struct QuadStyle {
    const Texture* texture = nullptr;  // nullptr: plain colour
    QuadShading shading = QuadShading::Textured;
    BlendMode blend = BlendMode::Alpha;
};

class QuadBatch {
public:
    virtual ~QuadBatch() = default;
    /// Adds one quad: triangles (0, 1, 2) and (0, 2, 3), counter-clockwise on
    /// screen. Drawn in the order added.
    virtual void AddQuad(const QuadStyle& style, const QuadVertex (&corners)[4]) = 0;

    /// The size in pixels of the picture being drawn.
    glm::ivec2 PixelSize() const { return m_pixelSize; }
    /// The camera of a 3D pass, nullptr on screen passes.
    const Camera* GetCamera() const { return m_camera; }
    /// World-space directions of the camera's right and up (3D passes).
    glm::vec3 CameraRight() const { return m_right; }
    glm::vec3 CameraUp() const { return m_up; }
    glm::vec3 CameraPosition() const { return m_eye; }

    /// Plain-colour quads (no texture) are drawn from `texture` at `uv`, a
    /// texel wholly inside a distance field, instead of on their own: a
    /// canvas whose text and icons share one atlas then stays one run with
    /// its bars and panels. nullptr turns it off; each pass's Begin does too.
    void SetSolidTexel(const Texture* texture, glm::vec2 uv) {
        m_solidTexture = texture;
        m_solidUv = uv;
    }

protected:
    /// `style` and `corners` as the plain-colour rule above would draw them.
    void UseSolidTexel(QuadStyle& style, QuadVertex (&corners)[4]) const {
        if (style.texture || style.shading != QuadShading::Textured || !m_solidTexture) return;
        style.texture = m_solidTexture;
        style.shading = QuadShading::DistanceField;
        for (QuadVertex& v : corners) v.uv = m_solidUv;
    }

    const Texture* m_solidTexture = nullptr;
    glm::vec2 m_solidUv{0.0f};
    glm::ivec2 m_pixelSize{1, 1};
    const Camera* m_camera = nullptr;
    glm::vec3 m_right{1, 0, 0};
    glm::vec3 m_up{0, 1, 0};
    glm::vec3 m_eye{0.0f};
};
