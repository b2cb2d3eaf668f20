// Collision2D: what a solid contact hands to OnCollisionEnter2D/Stay2D/Exit2D.
#pragma once

#include <glm/glm.hpp>

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
    glm::vec2 point{0.0f};                // a contact point, world (the last one known, on Exit)
    glm::vec2 normal{0.0f};               // unit, from the other collider towards this side
    glm::vec2 relativeVelocity{0.0f};     // the other side's velocity minus this side's, units/s

    /// The other collider's object.
    GameObject& OtherObject() const;
};
