// FloorRenderer: scales the level's floor and keeps its texture from stretching along it.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class LevelSetting;
class Material;
class MeshRenderer;

class FloorRenderer : public Component {
public:
    // --- assembly
    void SetSettings(const LevelSetting* settings) { m_settings = settings; }
    /// Floor length covered by one repeat of the texture; must be > 0.
    void SetZTiling(float zTiling) { m_zTiling = zTiling; }

    // --- drawing
    /// Own local scale = `scale`; the shared material's "_MainTex_ST" becomes
    /// (1, scale.z / zTiling, 0, 0): once across, once every zTiling units along.
    void SetScale(glm::vec3 scale);

    // --- reading
    float ZTiling() const { return m_zTiling; }
    Material* GetMaterial() const { return m_material; }

    void Awake() override;

private:
    const LevelSetting* m_settings = nullptr;  // kept for the scene's sake; not read
    float m_zTiling = 0.0f;                    // units of floor per texture repeat, > 0 (set in assembly)
    MeshRenderer* m_meshRenderer = nullptr;    // on its own object, found at creation
    Material* m_material = nullptr;            // that renderer's shared material, taken at creation
    int m_stID = 0;                            // id of "_MainTex_ST"
};
