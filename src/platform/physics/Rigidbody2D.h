// Rigidbody2D: a body in the 2D physics world. Its object's world x and y are
// the body's position; the physics step writes them back after each step.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    // --- state
    glm::vec2 Position() const;
    /// Teleports the body (no sweep); also moves the object.
    void SetPosition(glm::vec2 position);
    glm::vec2 Velocity() const;   // units per second
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // --- settings
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float LinearDamping() const { return m_linearDamping; }  // >= 0, per second
    void SetLinearDamping(float damping);
    float AngularDamping() const { return m_angularDamping; }
    void SetAngularDamping(float damping);
    float Mass() const;
    BodyType2D BodyType() const { return m_bodyType; }
    void SetBodyType(BodyType2D type);
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // --- hooks
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The physics world's own body (opaque to the game).
    void* NativeBody() const { return m_body; }

private:
    friend class Physics2D;
    void* m_body = nullptr;
    float m_gravityScale = 1.0f;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.05f;
    BodyType2D m_bodyType = BodyType2D::Dynamic;
    bool m_freezeRotation = false;
    glm::vec2 m_pendingVelocity{0.0f};
};
