// Checkpoint: the logic side of the checkpoint row below a section, a collider that shuts once passed.
//
// Responsibilities: placing itself and its drawing at its row, keeping its
// collider off while open, and switching it on (and the drawing to its passed
// look) when the ball tracker reports it passed. Its drawing is cloned once, at
// the first hand-out from its pool.
#pragma once

#include <glm/glm.hpp>

#include "foundation/IPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CheckpointRenderer;
class Collider2D;
class PrefabDatabase;
class Transform;

class Checkpoint : public Component, public IPoolable {
public:
    // --- assembly
    void SetCollider(Collider2D* collider) { m_collider = collider; }
    void SetPrefabDatabase(const PrefabDatabase* database) { m_prefabDatabase = database; }
    void SetCheckpointRenderer(CheckpointRenderer* renderer);

    // --- level building
    /// `mountingPos` is the rendered level's point of the row, (0, 0, row y):
    /// the logic object goes to level-frame (x, z), the drawing under
    /// `levelParent` at `mountingPos`. Ends with Restore.
    void Init(glm::vec3 mountingPos, Transform* levelParent);
    /// Open again: collider off, drawing back to its open look.
    void Restore();
    /// Passed: collider on, drawing shut (called by the ball tracker).
    void ActiveCollider();

    // --- reading
    /// The row's height in the level frame.
    float Height() const;
    Collider2D* GetCollider() const { return m_collider; }
    CheckpointRenderer* GetCheckpointRenderer() const { return m_checkpointRenderer.Get(); }

    // --- pool
    void Pooled() override;
    void Returned() override;

protected:
    void Awake() override;

private:
    Collider2D* m_collider = nullptr;  // editor-set; falls back to the one on its own object
    const PrefabDatabase* m_prefabDatabase = nullptr;
    Ref<CheckpointRenderer> m_checkpointRenderer;
};
