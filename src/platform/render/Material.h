// Material: how a mesh is drawn, with named properties ("_Color",
// "_TopColor", "_BottomColor", "_MainTex_ST", ...) set through ids. A
// material is shared by every renderer that uses it: a change shows on all.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Color.h"

class Texture;

/// Which drawing program a material uses.
enum class Shading { Lit, Unlit, Gradient, Sprite, Particle };

class Material {
public:
    explicit Material(Shading shading = Shading::Lit, std::string name = {})
        : m_shading(shading), m_name(std::move(name)) {}

    /// The id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);

    void SetColor(int id, Color c) { m_vectors[id] = c; }
    void SetColor(std::string_view name, Color c) { SetColor(PropertyToID(name), c); }
    Color GetColor(int id) const;
    void SetVector(int id, glm::vec4 v) { m_vectors[id] = v; }
    glm::vec4 GetVector(int id) const { return GetColor(id); }
    void SetFloat(int id, float f) { m_floats[id] = f; }
    float GetFloat(int id) const;
    void SetTexture(int id, const Texture* t) { m_textures[id] = t; }
    const Texture* GetTexture(int id) const;
    bool HasProperty(int id) const;

    /// "_Color", the main colour.
    Color MainColor() const { return GetColor(PropertyToID("_Color")); }

    Shading GetShading() const { return m_shading; }
    const std::string& Name() const { return m_name; }

private:
    Shading m_shading;
    std::string m_name;
    std::unordered_map<int, glm::vec4> m_vectors;
    std::unordered_map<int, float> m_floats;
    std::unordered_map<int, const Texture*> m_textures;
};
