// Checkpoint: the logic side of the checkpoint row below a section, a collider that shuts once passed.
#include "level/Checkpoint.h"

#include "level/CheckpointRenderer.h"
#include "level/PrefabDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

// --- lifecycle

void Checkpoint::Awake() {
    // A collider assigned before this runs is kept; the lookup only fills an empty field.
    if (!m_collider) m_collider = GetComponent<Collider2D>();
}

void Checkpoint::SetCheckpointRenderer(CheckpointRenderer* renderer) {
    m_checkpointRenderer = renderer;
}

// --- level building

void Checkpoint::Init(glm::vec3 mountingPos, Transform* levelParent) {
    // The rendered level's z becomes the level frame's y: (0, 0, 16.5) puts the collider at (0,
    // 16.5, 0).
    GetTransform().SetPosition(glm::vec3(mountingPos.x, mountingPos.z, 0.0f));
    if (CheckpointRenderer* drawing = m_checkpointRenderer.Get()) {
        Transform& t = drawing->GetTransform();
        t.SetParent(levelParent, false);
        t.SetLocalPosition(mountingPos);
        // Position and rotation are both overwritten, so no placement from an earlier level
        // survives reuse.
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // A pooled checkpoint may still be shut from the last level.
    Restore();
}

void Checkpoint::Restore() {
    if (m_collider) m_collider->SetEnabled(false);
    if (CheckpointRenderer* drawing = m_checkpointRenderer.Get()) drawing->Restore();
}

void Checkpoint::ActiveCollider() {
    if (m_collider) m_collider->SetEnabled(true);
    if (CheckpointRenderer* drawing = m_checkpointRenderer.Get()) drawing->Block();
}

float Checkpoint::Height() const {
    // Reads the world position that Init wrote, so it is meaningful only after Init.
    return GetTransform().Position().y;
}

// --- pool

void Checkpoint::Pooled() {
    // Without a database the drawing stays empty, and the other methods then work on the collider
    // alone.
    if (!m_checkpointRenderer && m_prefabDatabase)
        m_checkpointRenderer = m_prefabDatabase->GetCheckpointRendererCopy();
    if (CheckpointRenderer* drawing = m_checkpointRenderer.Get()) drawing->GetGameObject().SetActive(true);
}

void Checkpoint::Returned() {
    // The drawing hangs under the level parent, not under this object, so it has to be hidden on
    // its own.
    if (CheckpointRenderer* drawing = m_checkpointRenderer.Get()) drawing->GetGameObject().SetActive(false);
}
