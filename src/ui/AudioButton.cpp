// AudioButton: the sound switch bound to FeedbackManager.
#include "ui/AudioButton.h"

#include "feedback/FeedbackManager.h"
#include "platform/core/References.h"

void AudioButton::Init() {
    if (!RequireReference(*this, m_feedbackManager, "AudioButton", "m_feedbackManager")) return;
    SetIsOn(m_feedbackManager->AudioEnabled());
}

void AudioButton::OnStateChanged(bool newState) {
    // Tested again because the click handler is installed before Init, so clicks still arrive here
    // after Init has returned early without a manager.
    if (m_feedbackManager) m_feedbackManager->SetAudioEnabled(newState);
}
