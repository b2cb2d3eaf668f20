// Collider2D: a shape in the 2D physics world, on its object or on the
// nearest Rigidbody2D above it. A trigger (a sensor) reports contacts but
// does not collide. A disabled collider, or one on an inactive object, takes
// no part in physics.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class Rigidbody2D;

class Collider2D : public Component {
public:
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    glm::vec2 Offset() const { return m_offset; }  // in the object's local x-y
    void SetOffset(glm::vec2 offset);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_bounciness; }  // restitution, 0..1
    void SetBounciness(float bounciness);

    /// The body this collider moves with, or nullptr for a static collider.
    Rigidbody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    bool m_isTrigger = false;
    glm::vec2 m_offset{0.0f};
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
};

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return m_radius; }  // units, > 0, before the object's scale
    void SetRadius(float radius);

private:
    float m_radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 Size() const { return m_size; }  // units, > 0, before the object's scale
    void SetSize(glm::vec2 size);

private:
    glm::vec2 m_size{1.0f, 1.0f};
};
