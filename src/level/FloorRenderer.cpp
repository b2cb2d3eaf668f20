// FloorRenderer: scales the level's floor and keeps its texture from stretching along it.
#include "level/FloorRenderer.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

// --- lifecycle

void FloorRenderer::Awake() {
    m_meshRenderer = GetComponent<MeshRenderer>();
    m_material = m_meshRenderer ? m_meshRenderer->SharedMaterial() : nullptr;
    m_stID = Material::PropertyToID("_MainTex_ST");
}

// --- drawing

void FloorRenderer::SetScale(glm::vec3 scale) {
    GetTransform().SetLocalScale(scale);
    if (!m_material) return;  // no drawing (headless without a floor material)
    float repeats = 1.0f;
    if (m_zTiling > 0.0f) {
        repeats = scale.z / m_zTiling;
    } else {
        // A zero or negative tiling would give an infinite or mirrored texture scale.
        GetEngine().log.Error("FloorRenderer: zTiling must be positive, is " + std::to_string(m_zTiling) +
                              "; the floor texture is stretched once along the floor");
    }
    m_material->SetVector(m_stID, glm::vec4(1.0f, repeats, 0.0f, 0.0f));
}
