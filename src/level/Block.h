// Block: the logic side of one grid block, a collider in the level frame with its drawing elsewhere.
//
// Responsibilities: placing itself and its drawing for a cell of a section,
// switching its collider off and blowing its drawing up when it explodes, and
// coming back whole on Restore. Its drawing is cloned once, at the first hand-out
// from its pool, and kept for the block's whole life.
#pragma once

#include <glm/glm.hpp>

#include "foundation/IPoolable.h"
#include "level/Coordinate.h"
#include "level/PrefabDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class BlockRenderer;
class Collider2D;
class Transform;

class Block : public Component, public IPoolable {
public:
    using BlockType = PrefabDatabase::BlockType;

    /// Class-wide: a block has just exploded (heard by the run report).
    static inline Event<Block&> OnExploded;

    // --- assembly
    void SetBlockType(BlockType type) { m_blockType = type; }
    void SetPrefabDatabase(const PrefabDatabase* database) { m_prefabDatabase = database; }
    void SetBlockRenderer(BlockRenderer* renderer);

    // --- level building
    /// Places the block at cell `coord` above `mountingPos` (x: left column's
    /// centre, y: the section's bottom row; z unused), hangs its drawing under
    /// `levelParent` and restores it.
    void Init(Coordinate coord, glm::vec3 mountingPos, Transform* levelParent);
    /// Collider on, drawing whole again.
    void Restore();
    /// Collider off (the ball passes where the block was), drawing blown up.
    void Explode();

    // --- reading
    BlockType GetBlockType() const { return m_blockType; }
    BlockRenderer* GetBlockRenderer() const { return m_blockRenderer.Get(); }
    Collider2D* GetCollider() const { return m_collider; }

    // --- pool
    /// Clones the drawing if the block has none (or it was destroyed), then shows it.
    void Pooled() override;
    /// Hides the drawing.
    void Returned() override;

protected:
    void Awake() override;

private:
    BlockType m_blockType = BlockType::Neutral;
    const PrefabDatabase* m_prefabDatabase = nullptr;
    Ref<BlockRenderer> m_blockRenderer;
    Collider2D* m_collider = nullptr;  // on the block's own object, found at creation
};
