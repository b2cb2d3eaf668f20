// Material: how a mesh is drawn, with named properties ("_Color",
// "_TopColor", "_BottomColor", "_MainTex_ST", ...) set through ids. A
// material is shared by every renderer that uses it: a change shows on all,
// since drawing reads the current values every frame.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Color.h"

class Texture;

/// Which drawing program a material uses.
///   Lit:      "_Color" x "_MainTex" (tiled by "_MainTex_ST"), lit by a sun and a sky light.
///   Unlit:    "_Color" x "_MainTex", no lighting.
///   Gradient: "_BottomColor" to "_TopColor" up the mesh (texture v), or across the
///             whole picture when used as a camera's background.
///   Sprite:   "_Color" x the sprite's picture, alpha blended (decals).
///   Particle: per-particle colour, alpha or additive blending.
enum class Shading { Lit, Unlit, Gradient, Sprite, Particle };

/// How a material's pixels combine with what is already drawn.
enum class BlendMode { Opaque, Alpha, Additive };

class Material {
public:
    explicit Material(Shading shading = Shading::Lit, std::string name = {});

    /// The id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    // Ids of the properties the drawing programs read.
    static int ColorID();        // "_Color"
    static int TopColorID();     // "_TopColor"
    static int BottomColorID();  // "_BottomColor"
    static int MainTexID();      // "_MainTex"
    static int MainTexSTID();    // "_MainTex_ST": (scale x, scale y, offset x, offset y)

    // --- properties; an unset colour or vector reads white, except
    // "_MainTex_ST" which reads (1, 1, 0, 0); an unset float reads 0.
    void SetColor(int id, Color c) { m_vectors[id] = c; }
    void SetColor(std::string_view name, Color c) { SetColor(PropertyToID(name), c); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetVector(int id, glm::vec4 v) { m_vectors[id] = v; }
    void SetVector(std::string_view name, glm::vec4 v) { SetVector(PropertyToID(name), v); }
    glm::vec4 GetVector(int id) const { return GetColor(id); }
    void SetFloat(int id, float f) { m_floats[id] = f; }
    float GetFloat(int id) const;
    void SetTexture(int id, const Texture* t) { m_textures[id] = t; }
    void SetTexture(std::string_view name, const Texture* t) { SetTexture(PropertyToID(name), t); }
    /// The texture set under `id`, or nullptr.
    const Texture* GetTexture(int id) const;
    bool HasProperty(int id) const;

    /// "_Color", the main colour.
    Color MainColor() const { return GetColor(ColorID()); }
    void SetMainColor(Color c) { SetColor(ColorID(), c); }
    /// "_MainTex", or nullptr.
    const Texture* MainTexture() const { return GetTexture(MainTexID()); }
    void SetMainTexture(const Texture* t) { SetTexture(MainTexID(), t); }

    Shading GetShading() const { return m_shading; }
    const std::string& Name() const { return m_name; }
    /// Opaque for lit, unlit and gradient materials; alpha for sprites and particles.
    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend) { m_blend = blend; }

private:
    Shading m_shading;
    BlendMode m_blend;
    std::string m_name;
    std::unordered_map<int, glm::vec4> m_vectors;
    std::unordered_map<int, float> m_floats;
    std::unordered_map<int, const Texture*> m_textures;
};
