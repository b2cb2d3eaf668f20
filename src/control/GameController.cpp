// GameController: the steering vector from the drags, and the steering switch.
#include "control/GameController.h"

#include <algorithm>

#include "control/GravityController.h"
#include "control/InputManager.h"
#include "control/LevelController.h"
#include "platform/core/Engine.h"

// --- steering switch

void GameController::Enable() {
    m_enabled = true;
}

void GameController::Disable() {
    m_enabled = false;
    if (m_gravityController) m_gravityController->Restart();
}

void GameController::Restart() {
    m_lastDrag = glm::vec2(0.0f);
    m_drag = glm::vec2(0.0f);
    if (m_gravityController) m_gravityController->Restart();
    if (m_levelController) m_levelController->Restart();
}

// --- lifecycle

void GameController::OnEnable() {
    InputManager::OnDrag.Unsubscribe<&GameController::OnDrag>(this);
    InputManager::OnTouchDown.Unsubscribe<&GameController::OnTouchDown>(this);
    InputManager::OnDrag.Subscribe<&GameController::OnDrag>(this);
    InputManager::OnTouchDown.Subscribe<&GameController::OnTouchDown>(this);
}

void GameController::OnDisable() {
    InputManager::OnDrag.Unsubscribe<&GameController::OnDrag>(this);
    InputManager::OnTouchDown.Unsubscribe<&GameController::OnTouchDown>(this);
}

// --- input

void GameController::OnTouchDown(glm::vec2) {
    m_lastDrag = glm::vec2(0.0f);
}

void GameController::OnDrag(glm::vec2 drag) {
    Legacy(drag);
}

void GameController::Legacy(glm::vec2 drag) {
    if (!m_enabled) return;
    // Both components in screen widths, the vertical one too, so a drag of one
    // length steers alike whichever way it goes.
    const float w = static_cast<float>(GetEngine().screen.Width());
    const glm::vec2 n = drag / w;
    const glm::vec2 delta = n - m_lastDrag;
    m_lastDrag = n;  // unclamped: moving back past the limit reduces the steering at once
    m_drag += delta;
    const float h = m_maxDragWidth * 0.5f;
    m_drag.x = std::clamp(m_drag.x, -h, h);
    m_drag.y = std::clamp(m_drag.y, -h, h);
    if (m_gravityController) m_gravityController->Apply(m_drag);
    if (m_levelController) m_levelController->Tilt(m_drag);
}
