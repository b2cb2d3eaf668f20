// VibrationButton: the vibration switch bound to FeedbackManager.
#include "ui/VibrationButton.h"

#include "feedback/FeedbackManager.h"
#include "platform/core/References.h"

// Sets the switch from the manager's vibration state after the base setup, and passes state
// changes back to the manager; without one, it keeps the base state.
void VibrationButton::Init() {
    ASwitchButton::Init();
    if (!RequireReference(*this, m_feedbackManager, "VibrationButton", "m_feedbackManager")) return;
    SetIsOn(m_feedbackManager->VibrationEnabled());
}

void VibrationButton::OnStateChanged(bool newState) {
    if (m_feedbackManager) m_feedbackManager->SetVibrationEnabled(newState);
}
