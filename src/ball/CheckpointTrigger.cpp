// CheckpointTrigger: the begin and end of its object's trigger contacts, as events.
#include "ball/CheckpointTrigger.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void CheckpointTrigger::Awake() {
    m_boxCollider = GetComponent<BoxCollider2D>();
    // Without a box collider SetIsTrigger does nothing, but contacts that arrive are still passed
    // on as events.
    if (!m_boxCollider) GetEngine().log.Error("CheckpointTrigger: no BoxCollider2D on its object");
}

void CheckpointTrigger::SetIsTrigger(bool isTrigger) {
    if (m_boxCollider) m_boxCollider->SetTrigger(isTrigger);
}

// Nothing is filtered by tag or layer here, so a subscriber must check for itself which collider
// it was given.
void CheckpointTrigger::OnTriggerEnter2D(Collider2D& other) {
    OnTriggerEnter.Raise(other);
}
void CheckpointTrigger::OnTriggerExit2D(Collider2D& other) {
    OnTriggerExit.Raise(other);
}
