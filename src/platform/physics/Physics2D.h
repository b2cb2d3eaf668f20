// Physics2D: the 2D physics world, a frame system and an engine service.
// Reach it with engine.Get<Physics2D>().
//
// Each frame it takes fixed steps of clock.FixedDeltaTime() scaled seconds
// until the world has reached the frame's scaled time (at time scale 0 nothing
// moves), at most kMaxStepsPerFrame of them; time beyond that is dropped, so a
// long stall does not snowball. The world so runs up to one step ahead of the
// frame, and each interpolating body's object is then placed between its last
// two steps at the frame's own time (DrawFraction): a display faster than the
// steps, or one that is not a whole number of them, sees smooth motion, while
// the world itself only ever takes whole fixed steps. At frames exactly one
// step long the fraction is 1 and the objects stand where the step left them.
// One step, in this order:
//   1. bodies and static colliders whose objects moved are placed anew
//   2. the world steps
//   3. dynamic bodies write their place back to their objects
//   4. fast bodies are swept against triggers the step jumped over
//   5. contacts are delivered: OnTriggerEnter2D / OnCollisionEnter2D when a
//      contact begins, OnTriggerStay2D / OnCollisionStay2D at every later
//      step while it lasts, and the Exit hooks once after it ends (or after
//      one of its colliders was switched off), to enabled components of both
//      objects (and of the rigidbody's object when it is another one).
// Two colliders meet only as their contact layers allow (Collider2D), in the
// step and in the sweep alike. A contact with a trigger on either side is a
// trigger contact; a contact that turns from one kind to the other while it
// lasts ends as the old kind and begins again as the new. Within one delivery, contacts that lasted come
// first, then those that began in this step, in the order the ball met them.
// The world is never changed while it steps: changes made by the hooks (a
// collider switched off, an object deactivated) apply at once, so a collider
// switched off by one report gets no further reports and takes no part in
// the next step.
//
// Cost: every collider without a Rigidbody2D is a shape of a shared static
// body (one per 64 shapes: Box2D unlinks a shape by walking its body's list),
// so Box2D's step walks the rigidbodies and a dozen bodies, not one body per
// block. Besides Box2D's own step, each step visits only the
// colliders whose objects moved since the last one (their transforms tell the
// world); a collider that stays put costs nothing. A static collider that
// moves is built again at its new place; a contact it had goes on if it still
// touches there. Steady play allocates nothing.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>

#include "platform/core/FrameSystem.h"

class Collider2D;
class Engine;
class Rigidbody2D;

class Physics2D : public FrameSystem {
public:
    static constexpr int kMaxStepsPerFrame = 8;

    /// Registers itself on `engine` as the Physics2D service.
    explicit Physics2D(Engine& engine);
    /// Colliders and bodies still in the world leave it; the service is unregistered.
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // --- world
    glm::vec2 Gravity() const;  // units per second squared; default (0, -9.81)
    /// Sets the gravity and wakes every body so it answers at once.
    void SetGravity(glm::vec2 gravity);

    // --- queries
    /// Stores the enabled colliders on the layers in `layerMask` that overlap
    /// the circle into `results`, up to its size; returns how many it stored.
    /// Triggers are included. Allocates nothing.
    int OverlapCircle(glm::vec2 center, float radius, int layerMask, std::span<Collider2D*> results) const;

    // --- stepping
    /// FrameSystem: the fixed steps that bring the world up to the frame's time.
    int PlanSteps(Scene& scene) override;
    /// FrameSystem: the next planned step and its contact reports; after the
    /// last one (or at once, when none was due), the objects are placed
    /// between steps at the frame's time.
    void StepPhysics(Scene& scene) override;
    /// One fixed step of `seconds` with its reports (tests, benchmarks). Not
    /// from inside a contact hook.
    void Step(Scene& scene, float seconds);
    /// Steps taken since the world was made.
    long StepCount() const { return m_stepCount; }
    /// Where this frame's time lies between the world's last two steps: 1 at
    /// the last step (frames a whole number of steps long), less when the
    /// world has stepped past the frame. In (0, 1].
    float DrawFraction() const { return m_drawFraction; }
    /// Seconds Box2D itself spent updating the world over every step so far,
    /// by its own timer (benchmarks set it beside the whole frame).
    double WorldStepSeconds() const { return m_worldStepSeconds; }
    /// The b2World behind it, for benchmarks that copy it into a bare one.
    const void* NativeWorld() const;

    /// Counts, for tests and benchmarks.
    int ColliderCount() const;
    int BodyCount() const;
    /// Bodies in the b2World: one per Rigidbody2D, and the shared static
    /// bodies of the colliders without one (one per 64 of them).
    int NativeBodyCount() const;
    /// Changes whenever a collider without a rigidbody enters or leaves the
    /// world, or its object moves, or its shape changes: whatever was read of
    /// the static colliders holds while it stays the same.
    std::uint64_t StaticCollidersStamp() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct World;

    // --- membership, called by the components
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    /// The collider is going away for good: forget its pending reports.
    void ForgetCollider(Collider2D& collider);
    /// The collider's shape changed (size, offset): build it again in place.
    void RebuildCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    /// Colliders that should move with `body` but do not yet are moved onto it.
    void AdoptColliders(Rigidbody2D& body);
    /// The collider's object (or an ancestor) moved: place it again before the next step.
    void ColliderMoved(Collider2D& collider);

    std::unique_ptr<World> m_world;
    Engine* m_engine;
    float m_accumulator = 0.0f;  // scaled seconds not yet stepped; below 0 the world is ahead of the frame
    float m_drawFraction = 1.0f;
    int m_stepsLeft = -1;  // of the frame's planned steps; -1: none to take, nothing to place
    long m_stepCount = 0;
    double m_worldStepSeconds = 0.0;
};
