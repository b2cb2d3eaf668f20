// Physics2D: the 2D physics world, a frame system and an engine service.
// Reach it with engine.Get<Physics2D>().
//
// Each frame it takes fixed steps of clock.FixedDeltaTime() scaled seconds to
// catch up with scaled time (at time scale 0 nothing moves). After each step
// it delivers the contacts it recorded: OnTriggerEnter2D / OnCollisionEnter2D
// when a contact begins, and OnTriggerStay2D / OnCollisionStay2D at every
// later step while it lasts, to enabled components of both objects. A contact
// with a trigger on either side is a trigger contact. Changes made by those
// hooks (a collider switched off) apply before the next step.
#pragma once

#include <glm/glm.hpp>
#include <span>

#include "platform/core/FrameSystem.h"

class Collider2D;
class Engine;

class Physics2D : public FrameSystem {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D() override;

    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 gravity);

    /// Stores the enabled colliders on the layers in `layerMask` that overlap
    /// the circle into `results`, up to its size; returns how many it stored.
    int OverlapCircle(glm::vec2 center, float radius, int layerMask, std::span<Collider2D*> results) const;

    /// FrameSystem: the fixed steps and their contact reports.
    void StepPhysics(Scene& scene) override;
    /// One fixed step of `seconds` with its reports (tests, benchmarks).
    void Step(Scene& scene, float seconds);

private:
    struct World;
    World* m_world;
    Engine* m_engine;
    float m_accumulator = 0.0f;
};
