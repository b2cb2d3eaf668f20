// RestHint: waiting for the first drag of a started level.
#include "ui/RestHint.h"

#include "control/GameController.h"
#include "control/InputManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

bool RestHint::Showing() const { return m_hint && m_hint->ActiveSelf(); }

void RestHint::OnEnable() { InputManager::OnDrag.Resubscribe<&RestHint::OnDrag>(this); }

void RestHint::OnDisable() { InputManager::OnDrag.Unsubscribe<&RestHint::OnDrag>(this); }

void RestHint::OnDrag(glm::vec2 drag) {
    // A finger resting on the glass reports no displacement: only a real drag counts.
    if (m_controller && m_controller->IsSteering() && drag != glm::vec2(0.0f)) m_dragged = true;
}

void RestHint::Update() {
    const bool steering = m_controller && m_controller->IsSteering();
    if (steering && !m_wasSteering) {  // a new start: wait for its first drag
        m_dragged = false;
        m_rested = 0.0f;
    }
    m_wasSteering = steering;
    if (!steering || m_dragged) {
        Show(false);
        return;
    }
    m_rested += GetEngine().clock.DeltaTime();
    Show(m_rested >= m_restSeconds);
}

void RestHint::Show(bool shown) {
    if (m_hint && m_hint->ActiveSelf() != shown) m_hint->SetActive(shown);
}
