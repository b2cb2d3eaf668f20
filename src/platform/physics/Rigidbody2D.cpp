// Rigidbody2D: a Box2D body that moves its object; its settings wait for the body.
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Box2DTypes.h"
#include "platform/physics/Physics2D.h"

// --- state

glm::vec2 Rigidbody2D::Position() const {
    if (m_body) return {m_body->GetPosition().x, m_body->GetPosition().y};
    const glm::vec3 p = GetTransform().Position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(glm::vec2 position) {
    Transform& t = GetTransform();
    t.SetPosition(glm::vec3(position, t.Position().z));
    if (!m_body) return;
    m_body->SetTransform(b2Vec2(position.x, position.y), m_body->GetAngle());
    // SetTransform does not wake a sleeping body, so without this one teleported into mid-air
    // would hang there. A static body has no motion to resume.
    if (m_body->GetType() != b2_staticBody) m_body->SetAwake(true);
    StartStepsAt(position, m_body->GetAngle());  // a teleport is not drawn as a glide
    // Recorded after the write and read back from the transform, so the world does not take this
    // teleport for a move made by the game and apply it again.
    m_syncedPosition = t.Position();
    m_syncedRotation = t.Rotation();
}

glm::vec2 Rigidbody2D::Velocity() const {
    if (!m_body) return m_pendingVelocity;
    return {m_body->GetLinearVelocity().x, m_body->GetLinearVelocity().y};
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    // Kept even when a body exists, but Velocity() reads it only while there is none. From then on
    // the body's own value counts, since collisions and damping change it.
    m_pendingVelocity = velocity;
    if (m_body) m_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
    return m_body ? glm::degrees(m_body->GetAngularVelocity()) : m_pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_pendingAngularVelocity = degreesPerSecond;
    // The interface speaks degrees and Box2D radians: 180 degrees per second reaches the body as
    // about 3.14.
    if (m_body) m_body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

float Rigidbody2D::Rotation() const {
    if (m_body) return glm::degrees(m_body->GetAngle());
    return GetTransform().EulerAngles().z;
}

// --- settings

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
        // A new scale alone leaves a sleeping body asleep, so it would not start to fall or rise.
        // Only dynamic bodies answer to gravity.
        if (m_body->GetType() == b2_dynamicBody) m_body->SetAwake(true);
    }
}

void Rigidbody2D::SetLinearDamping(float damping) {
    // Negative damping would add speed at each step, so -0.5 is stored as 0.
    m_linearDamping = std::max(damping, 0.0f);
    if (m_body) m_body->SetLinearDamping(m_linearDamping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    m_angularDamping = std::max(damping, 0.0f);
    if (m_body) m_body->SetAngularDamping(m_angularDamping);
}

float Rigidbody2D::Mass() const {
    return m_body ? m_body->GetMass() : 0.0f;
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    m_bodyType = type;
    if (m_body) m_body->SetType(ToB2(type));
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (m_body) m_body->SetFixedRotation(freeze);
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    // Unlike a velocity, a push made before the body exists is dropped, not saved for later.
    if (!m_body) return;
    // An impulse changes the velocity at once by impulse / mass, while a force acts over the
    // coming step and must be repeated to keep pushing. The final true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        m_body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

// --- hooks

void Rigidbody2D::Awake() {
    if (Physics2D* physics = GetEngine().Get<Physics2D>()) physics->AddBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (m_body) m_body->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    if (m_body) m_body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (m_physics) m_physics->RemoveBody(*this);
}
