// LevelCollisionHandler: contact sorting by tag, the trigger switch and the radial explosion.
#include "ball/LevelCollisionHandler.h"

#include <span>

#include "level/Block.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"

// --- lifecycle

void LevelCollisionHandler::Awake() {
    // The layer's index is turned into a bit mask, the form the overlap query takes as its filter.
    m_contactFilter = Layers::Mask(Layers::NameToLayer("Level"));
    m_collider = GetComponent<CircleCollider2D>();
    m_physics = GetEngine().Get<Physics2D>();
    Log& log = GetEngine().log;
    if (!m_collider) log.Error("LevelCollisionHandler: no CircleCollider2D on the logic ball");
    if (!m_physics) log.Error("LevelCollisionHandler: no physics world; explosions find nothing");
}

// --- fever

void LevelCollisionHandler::SetIsTrigger(bool isTrigger) {
    if (m_collider) m_collider->SetTrigger(isTrigger);
}

void LevelCollisionHandler::RadialExplosion(float radius) {
    // Written as a negated comparison because every comparison with NaN is false; a plain radius <
    // 0 would let NaN through. Zero is accepted. This early return raises no OnRadialExplosion.
    if (!m_physics || !(radius >= 0.0f)) return;  // a negative or NaN radius finds nothing
    const glm::vec3 centre = GetTransform().Position();
    // The span's length caps the query at 50 results, so with 60 blocks in reach 10 stay whole.
    // Only the first n entries belong to this call; later ones may be left from an earlier blast.
    const int n = m_physics->OverlapCircle(glm::vec2(centre), radius, m_contactFilter,
                                           std::span<Collider2D*>(m_overlapResults));
    int exploded = 0;
    for (int i = 0; i < n; ++i) {
        Collider2D* hit = m_overlapResults[static_cast<std::size_t>(i)];
        if (!hit) continue;
        if (Block* block = hit->GetGameObject().GetComponent<Block>()) {
            block->Explode();
            // Counts exploded blocks, not hits: with n = 5, one of them a collider without a
            // Block, the payload is 4.
            ++exploded;
        }
    }
    // Raised even when nothing was hit, with 0, so subscribers hear of each query that ran.
    OnRadialExplosion.Raise(exploded);
}

// --- contacts: all four kinds are handled alike

void LevelCollisionHandler::OnTriggerEnter2D(Collider2D& other) {
    Sort(other.GetGameObject());
}
// A lasting contact is sorted again at every step, so subscribers must expect the same block
// repeatedly.
void LevelCollisionHandler::OnTriggerStay2D(Collider2D& other) {
    Sort(other.GetGameObject());
}
void LevelCollisionHandler::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.collider) Sort(collision.collider->GetGameObject());
}
void LevelCollisionHandler::OnCollisionStay2D(const Collision2D& collision) {
    if (collision.collider) Sort(collision.collider->GetGameObject());
}

// Trigger and solid contacts both end here, so switching the collider with SetIsTrigger does not
// change which event a block raises. What the hit means is left to the subscribers.
void LevelCollisionHandler::Sort(GameObject& other) {
    if (other.CompareTag(m_deathBlockTag))
        OnDeathBlockCollision.Raise(other);
    else if (other.CompareTag(m_neutralBlockTag))
        OnNeutralBlockCollision.Raise(other);
}
