// Collider2D: a shape in the 2D physics world, on its object or on the
// nearest Rigidbody2D above it. A trigger (a sensor) reports contacts but
// does not collide. A disabled collider, or one on an inactive object, takes
// no part in physics.
//
// Placement: the shape follows its object's world transform (x, y, the turn
// about z, and the scale). A collider with no Rigidbody2D on its object or an
// ancestor is static: its shape joins one of the few static bodies the world
// shares among all of them (Box2D walks every body at every step, so six
// hundred blocks on a dozen bodies cost what a dozen bodies cost), and moving
// its object (a pooled block placed again) moves the shape before the next
// physics step. Without a Physics2D registered on
// the engine a collider keeps its settings and simply takes no part.
//
// Contact layers: two colliders meet (collide, or report a trigger contact)
// only when each one's contact layers hold the layer of the other's object.
// The layers are read when the two first come near each other, so an object's
// layer is set before its collider enters the world.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Physics2D;
class Rigidbody2D;
class b2Fixture;
class CircleCollider2D;

class Collider2D : public Component {
public:
    // --- settings (may be changed at any time; they apply before the next step)
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    glm::vec2 Offset() const { return m_offset; }  // in the object's local x-y
    void SetOffset(glm::vec2 offset);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_bounciness; }  // restitution, 0..1
    void SetBounciness(float bounciness);
    /// Layers (a Layers::Mask set) whose colliders this one meets; all by default.
    int ContactLayers() const { return m_contactLayers; }
    void SetContactLayers(int layerMask);

    /// The body this collider moves with, or nullptr for a static collider.
    Rigidbody2D* AttachedRigidbody() const;
    /// Whether the collider is in the physics world now (enabled, active, a world exists).
    bool IsInWorld() const { return m_fixture != nullptr; }

    // --- hooks
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The shape changed: rebuild it in the world (no-op when not in the world).
    void ShapeChanged();
    /// The circle this collider is, if it is one (the world builds its shape without a cast).
    virtual const CircleCollider2D* AsCircle() const { return nullptr; }

    bool m_isTrigger = false;
    glm::vec2 m_offset{0.0f};
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
    int m_contactLayers = ~0;  // Layers::All

private:
    friend class Physics2D;
    Physics2D* m_physics = nullptr;     // the world this collider is in, or nullptr
    b2Fixture* m_fixture = nullptr;     // owned by the world
    bool m_onStaticBody = false;        // a collider without a Rigidbody2D, on a shared static body
    Rigidbody2D* m_attached = nullptr;  // the body moved with, while in the world
    int m_index = -1;                   // slot in the world's collider list

    /// Tells the world when the collider's object (or an ancestor) moved, so
    /// the step before the next one places only the colliders that moved.
    struct MoveWatch final : TransformWatch {
        Collider2D* owner = nullptr;
        void OnTransformChanged() override;
    };
    MoveWatch m_moveWatch;
    int m_movedSlot = -1;  // slot in the world's list of moved colliders, or -1
};

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return m_radius; }  // units, > 0, before the object's scale
    void SetRadius(float radius);

protected:
    const CircleCollider2D* AsCircle() const override { return this; }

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
