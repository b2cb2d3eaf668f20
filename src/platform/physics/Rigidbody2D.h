// Rigidbody2D: a body in the 2D physics world. Its object's world x and y are
// the body's position; the physics step writes them back after each step
// (and the turn about z, the object's only turn a body keeps). Moving the
// object's transform moves the body before the next step. The settings may
// be set before the body exists (before Awake); they apply when it is made.
// Between steps the object is drawn where the body is at the frame's time
// (Interpolates, see Physics2D), while Position() is the world's own place.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class Physics2D;
class b2Body;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    // --- state
    glm::vec2 Position() const;
    /// Teleports the body (no sweep); also moves the object.
    void SetPosition(glm::vec2 position);
    glm::vec2 Velocity() const;  // units per second
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    /// The turn about z, degrees.
    float Rotation() const;

    // --- settings
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float LinearDamping() const { return m_linearDamping; }  // >= 0, per second
    void SetLinearDamping(float damping);
    float AngularDamping() const { return m_angularDamping; }
    void SetAngularDamping(float damping);
    /// kg, from the colliders' areas at density 1 (1 for a body without colliders).
    float Mass() const;
    BodyType2D BodyType() const { return m_bodyType; }
    void SetBodyType(BodyType2D type);
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// Whether the object is placed between the world's last two steps at the
    /// frame's time (true, the default) or where the last step left it.
    bool Interpolates() const { return m_interpolates; }
    void SetInterpolates(bool interpolates) { m_interpolates = interpolates; }

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // --- hooks
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The physics world's own body (opaque to the game), or nullptr.
    void* NativeBody() const { return m_body; }

private:
    friend class Physics2D;
    Physics2D* m_physics = nullptr;  // the world the body lives in, or nullptr
    b2Body* m_body = nullptr;        // owned by the world
    int m_index = -1;                // slot in the world's body list
    float m_gravityScale = 1.0f;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.05f;
    BodyType2D m_bodyType = BodyType2D::Dynamic;
    bool m_freezeRotation = false;
    glm::vec2 m_pendingVelocity{0.0f};      // until the body exists
    float m_pendingAngularVelocity = 0.0f;  // degrees per second, likewise
    bool m_interpolates = true;
    // Where the world's last step began (or the body last jumped to), to draw between steps.
    glm::vec2 m_stepFromPosition{0.0f};
    float m_stepFromAngle = 0.0f;  // radians
    template <typename Vec>
    void StartStepsAt(const Vec& position, float angle) {
        m_stepFromPosition = glm::vec2(position.x, position.y);
        m_stepFromAngle = angle;
    }
    // The transform as last written or read by the world, to notice moves.
    glm::vec3 m_syncedPosition{0.0f};
    glm::quat m_syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
