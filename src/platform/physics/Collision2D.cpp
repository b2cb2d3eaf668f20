// Collision2D: what a solid contact hands to the collision hooks.
#include "platform/physics/Collision2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

GameObject& Collision2D::OtherObject() const {
    return collider->GetGameObject();
}
