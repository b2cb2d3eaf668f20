// TouchDownButton: the touch-down subscription and running the bound actions.
#include "ui/TouchDownButton.h"

#include "control/InputManager.h"
#include "platform/ui/CanvasGroup.h"

// --- lifecycle

void TouchDownButton::OnEnable() {
    InputManager::OnTouchDown.Subscribe<&TouchDownButton::OnTouchDown>(this);
}

void TouchDownButton::OnDisable() {
    InputManager::OnTouchDown.Unsubscribe<&TouchDownButton::OnTouchDown>(this);
}

// --- the handler

void TouchDownButton::OnTouchDown(glm::vec2) {
    if (!CanvasGroup::CombinedAcceptsInput(GetGameObject())) return;
    // By index: an action may switch this button's window off (which only
    // unsubscribes), and the list is left as it is while the actions run.
    const std::size_t count = m_callbacks.size();
    for (std::size_t i = 0; i < count && i < m_callbacks.size(); ++i)
        if (m_callbacks[i]) m_callbacks[i]();
}
