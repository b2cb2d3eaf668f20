// BlockRenderer: the drawing of one block under the rendered level: its mesh, its splat and its debris.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

class BlockRenderer : public Component {
public:
    // --- assembly
    void SetYPos(float yPos) { m_yPos = yPos; }
    /// The splat decal, on a child object that stays inactive until the block explodes.
    void SetSplat(SpriteRenderer* splat) { m_splat = splat; }

    // --- drawing
    /// Local placement under the rendered level: (pos2D.x, yPos, pos2D.y), no turn.
    void SetPosition(glm::vec2 pos2D);
    /// Mesh shown, splat hidden, no turn, debris no longer emitting.
    void Restore();
    /// Mesh hidden, splat turned a random 0..359 degrees more and shown, debris played.
    void Explode();

    // --- reading
    float YPos() const { return m_yPos; }
    SpriteRenderer* GetSplat() const { return m_splat; }
    MeshRenderer* GetMeshRenderer() const { return m_meshRenderer; }
    ParticleSystem* GetParticleSystem() const { return m_particleSystem; }

    void Awake() override;

private:
    float m_yPos = 0.0f;  // height above the rendered level's ground plane
    SpriteRenderer* m_splat = nullptr;
    ParticleSystem* m_particleSystem = nullptr;  // on its own object, found at creation
    MeshRenderer* m_meshRenderer = nullptr;      // on its own object, found at creation
};
