// GravityController: world gravity and the ball's damping from the steering vector.
#include "control/GravityController.h"

#include <algorithm>

#include "control/IFireStateQuery.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

void GravityController::Awake() {
    m_physics = GetEngine().Get<Physics2D>();
    if (!m_physics) GetEngine().log.Error("GravityController: no physics world; steering cannot set gravity");
}

void GravityController::Apply(glm::vec2 direction) {
    Tested(direction);
}

void GravityController::Restart() {
    if (m_physics) m_physics->SetGravity(glm::vec2(0.0f));
}

void GravityController::Tested(glm::vec2 direction) {
    if (m_physics) m_physics->SetGravity(direction * m_magnitude);
    const float length = glm::length(direction);
    // Dividing by a zero length would give NaN, which would pass through the clamp into the
    // damping.
    const glm::vec2 u = length > 0.0f ? direction / length : glm::vec2(0.0f);  // zero stays zero
    const float k = std::clamp(u.y, 0.0f, 1.0f);                               // the upward share, u . (0, 1)
    // Without an automaton the ball counts as not on fire.
    const bool onFire = m_ballAutomaton && m_ballAutomaton->IsInFireState();
    const float top = onFire ? fireDrag : maxDrag;
    if (m_rb) m_rb->SetLinearDamping(minDrag + (top - minDrag) * k);
}
