// LevelCollisionHandler: sorts the logic ball's contacts by the block they touch, and blows up blocks around
// it.
//
// Responsibilities:
// - every contact of the logic ball (trigger or solid, beginning or lasting:
//   a lasting one is reported at every physics step) with an object tagged
//   "DeathBlock" raises OnDeathBlockCollision, one tagged "NeutralBlock"
//   raises OnNeutralBlockCollision; the death tag is tested first and any
//   other contact is ignored; the end of a contact is not handled;
// - switches the ball's collider between solid and trigger for the fevers;
// - the fire's radial explosion: at most kMaxExplodedBlocks blocks of the
//   "Level" layer, into a buffer made once (exploding allocates nothing).
#pragma once

#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class CircleCollider2D;
class Collider2D;
class GameObject;
class Physics2D;

class LevelCollisionHandler : public Component {
public:
    static constexpr int kMaxExplodedBlocks = 50;

    // --- events; the payload is the block's scene object
    Event<GameObject&> OnDeathBlockCollision;
    Event<GameObject&> OnNeutralBlockCollision;
    /// A radial explosion is over; the payload is the number of blocks it exploded.
    Event<int> OnRadialExplosion;

    // --- fever
    /// True: the ball passes through blocks and its contacts arrive as
    /// trigger contacts. False: it collides solidly. Either way the ball's
    /// solid shell keeps it inside the borders and above closed checkpoints.
    void SetIsTrigger(bool isTrigger);
    /// Explodes every block (up to kMaxExplodedBlocks, in the query's order)
    /// whose collider overlaps the circle of `radius` around the ball.
    /// Colliders without a Block are skipped; nothing else is done to them.
    void RadialExplosion(float radius);

    // --- reading
    static constexpr std::string_view DeathBlockTag() { return m_deathBlockTag; }
    static constexpr std::string_view NeutralBlockTag() { return m_neutralBlockTag; }
    CircleCollider2D* Collider() const { return m_collider; }

    // --- hooks
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;

private:
    /// Raises the event that matches the other object's tag, if any.
    void Sort(GameObject& other);

    int m_contactFilter = 0;  // layer mask of the explosion query: the layer named "Level" only
    std::array<Collider2D*, kMaxExplodedBlocks> m_overlapResults{};
    CircleCollider2D* m_collider = nullptr;  // on the handler's own object, found at creation
    Physics2D* m_physics = nullptr;          // the engine's physics world, found at creation
    static constexpr std::string_view m_deathBlockTag = "DeathBlock";
    static constexpr std::string_view m_neutralBlockTag = "NeutralBlock";
};
