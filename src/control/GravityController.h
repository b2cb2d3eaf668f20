// GravityController: applies the steering vector to physics, as world gravity and the ball's damping.
//
// Gravity is the steering vector times m_magnitude. The ball's linear
// damping runs from minDrag (gravity sideways, down or zero) to the upper end
// (gravity straight up the level) by the upward share of the direction; the
// upper end is fireDrag while the ball is on fire and maxDrag otherwise. The
// damping is re-evaluated only when a new vector arrives.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class IFireStateQuery;
class Physics2D;
class Rigidbody2D;

class GravityController : public Component {
public:
    // ("drag" in these names is the body's linear damping, per second)
    float fireDrag = 0.0f;  // damping upper end while the ball is on fire, >= 0
    float minDrag = 0.0f;   // damping with no upward share, >= 0
    float maxDrag = 0.0f;   // damping upper end otherwise, >= 0

    // --- assembly (before the scene starts)
    void SetMagnitude(float gravityPerUnit) { m_magnitude = gravityPerUnit; }
    void SetBall(Rigidbody2D* ball) { m_rb = ball; }
    void SetBallAutomaton(const IFireStateQuery* automaton) { m_ballAutomaton = automaton; }

    // --- steering
    /// Sets gravity and the ball's damping from a steering vector (screen widths).
    void Apply(glm::vec2 direction);
    /// Zero world gravity; the damping is left as it is.
    void Restart();

    float Magnitude() const { return m_magnitude; }

    // --- hooks
    void Awake() override;

private:
    void Tested(glm::vec2 direction);

    float m_magnitude = 0.0f;  // gravity (units/s^2) per screen width of steering
    Rigidbody2D* m_rb = nullptr;
    const IFireStateQuery* m_ballAutomaton = nullptr;
    Physics2D* m_physics = nullptr;  // the engine's physics world, found at creation
};
