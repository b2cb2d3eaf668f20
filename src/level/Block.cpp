// Block: the logic side of one grid block, a collider in the level frame with its drawing elsewhere.
#include "level/Block.h"

#include "level/BlockRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

// --- lifecycle

void Block::Awake() {
    m_collider = GetComponent<Collider2D>();
}

void Block::SetBlockRenderer(BlockRenderer* renderer) {
    m_blockRenderer = renderer;
}

// --- level building

void Block::Init(Coordinate coord, glm::vec3 mountingPos, Transform* levelParent) {
    // With a mounting point of (-4, 6.5), cell (3, 2) lands at (-1, 8.5).
    const glm::vec2 pos2D(mountingPos.x + static_cast<float>(coord.X()),
                          mountingPos.y + static_cast<float>(coord.Y()));
    GetTransform().SetPosition(glm::vec3(pos2D, 0.0f));
    if (BlockRenderer* drawing = m_blockRenderer.Get()) {
        drawing->GetTransform().SetParent(levelParent, false);
        // The drawing gets the same pair as the logic block, but reads it as local x and z under
        // the level parent.
        drawing->SetPosition(pos2D);
    }
    // A block from the pool may still be exploded from its last use.
    Restore();
}

void Block::Restore() {
    if (m_collider) m_collider->SetEnabled(true);
    if (BlockRenderer* drawing = m_blockRenderer.Get()) drawing->Restore();
}

void Block::Explode() {
    if (m_collider) m_collider->SetEnabled(false);
    if (BlockRenderer* drawing = m_blockRenderer.Get()) drawing->Explode();
    // Raised last, so listeners find the collider already off and the drawing blown up.
    OnExploded.Raise(*this);
}

// --- pool

void Block::Pooled() {
    // The block type must be set before this first runs, because the clone is chosen by it and
    // then kept.
    if (!m_blockRenderer && m_prefabDatabase)
        m_blockRenderer = m_prefabDatabase->GetBlockRendererCopy(m_blockType);
    if (BlockRenderer* drawing = m_blockRenderer.Get()) drawing->GetGameObject().SetActive(true);
}

void Block::Returned() {
    if (BlockRenderer* drawing = m_blockRenderer.Get()) drawing->GetGameObject().SetActive(false);
}
