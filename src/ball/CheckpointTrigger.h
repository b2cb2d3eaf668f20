// CheckpointTrigger: reports trigger contacts of its object as they begin and as they end.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class BoxCollider2D;
class Collider2D;

class CheckpointTrigger : public Component {
public:
    /// A trigger contact began; the payload is the other collider.
    Event<Collider2D&> OnTriggerEnter;
    /// A trigger contact ended; the payload is the other collider.
    Event<Collider2D&> OnTriggerExit;

    /// Sets the trigger flag of the box collider on this object.
    void SetIsTrigger(bool isTrigger);

    // --- hooks
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    BoxCollider2D* m_boxCollider = nullptr;  // on its own object, found at creation
};
