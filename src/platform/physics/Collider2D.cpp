// Collider2D: circle and box shapes; they join the world while enabled.
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float MIN_SIZE = 1e-3f;  // units; sizes are kept > 0
}

// --- settings

void Collider2D::SetTrigger(bool trigger) {
    // BuildFixture reads the stored value whenever the shape is next built; a live fixture is
    // switched in place.
    m_isTrigger = trigger;
    if (m_fixture) m_fixture->SetSensor(trigger);
}

void Collider2D::SetOffset(glm::vec2 offset) {
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    m_friction = std::max(friction, 0.0f);
    if (m_fixture) m_fixture->SetFriction(m_friction);
}

void Collider2D::SetBounciness(float bounciness) {
    m_bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    if (m_fixture) m_fixture->SetRestitution(m_bounciness);
}

void Collider2D::SetContactLayers(int layerMask) {
    m_contactLayers = layerMask;
    // ShouldCollide is not asked again for an existing contact unless the fixture is refiltered.
    if (m_fixture) m_fixture->Refilter();  // contacts it no longer meets end at the next step
}

void Collider2D::ShapeChanged() {
    // Replacing the fixture ends its contacts, so a touching pair gets an Exit, then a new Enter
    // if the next step finds it touching.
    if (m_physics) m_physics->RebuildCollider(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // In the world, a null m_attached is the answer: static.
    return m_fixture ? m_attached : GetComponentInParent<Rigidbody2D>();
}

void CircleCollider2D::SetRadius(float radius) {
    m_radius = std::max(radius, MIN_SIZE);
    ShapeChanged();
}

void BoxCollider2D::SetSize(glm::vec2 size) {
    // Clamped per axis: (2, -1) becomes (2, 0.001).
    m_size = glm::max(size, glm::vec2(MIN_SIZE));
    ShapeChanged();
}

void Collider2D::MoveWatch::OnTransformChanged() {
    // Only queues the collider; SyncFromTransforms rebuilds the shape if its placement really
    // changed.
    if (owner->m_physics) owner->m_physics->ColliderMoved(*owner);
}

// --- hooks

void Collider2D::OnEnable() {
    if (Physics2D* physics = GetEngine().Get<Physics2D>()) physics->AddCollider(*this);
}

void Collider2D::OnDisable() {
    // Contact records survive this, so Deliver can still send the Exit owed.
    if (m_physics) m_physics->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    // Looks the world up through the engine because RemoveCollider clears m_physics, while contact
    // records may still point here.
    if (Physics2D* physics = GetEngine().Get<Physics2D>()) physics->ForgetCollider(*this);
}
