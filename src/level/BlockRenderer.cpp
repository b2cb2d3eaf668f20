// BlockRenderer: the drawing of one block under the rendered level: its mesh, its splat and its debris.
#include "level/BlockRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};
}

// --- lifecycle

void BlockRenderer::Awake() {
    m_particleSystem = GetComponent<ParticleSystem>();
    m_meshRenderer = GetComponent<MeshRenderer>();
}

// --- drawing

void BlockRenderer::SetPosition(glm::vec2 pos2D) {
    GetTransform().SetLocalPosition(glm::vec3(pos2D.x, m_yPos, pos2D.y));
    GetTransform().SetLocalRotation(IDENTITY);
}

void BlockRenderer::Restore() {
    if (m_meshRenderer) m_meshRenderer->SetEnabled(true);
    if (m_splat) m_splat->GetGameObject().SetActive(false);
    GetTransform().SetLocalRotation(IDENTITY);
    if (m_particleSystem) m_particleSystem->Stop();
}

void BlockRenderer::Explode() {
    if (m_meshRenderer) m_meshRenderer->SetEnabled(false);
    if (m_splat) {
        // Each blast adds a fresh turn, so neighbouring splats never line up.
        const float turn = GetEngine().random.Range(0.0f, 359.0f);
        m_splat->GetTransform().Rotate(glm::vec3(0.0f, 0.0f, turn), Space::Self);
        m_splat->GetGameObject().SetActive(true);
    }
    if (m_particleSystem) m_particleSystem->Play();
}
