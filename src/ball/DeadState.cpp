// DeadState: the death announcement, the burst and splash, and their undoing for a retry.
#include "ball/DeadState.h"

#include "ball/InitialState.h"
#include "feedback/FeedbackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"

// --- state hooks

void DeadState::OnEnter() {
    // First, so the score is wiped and the game has moved to its lost state
    // (which stops the ball) before anything of the death shows.
    OnPlayerDead.Raise();
    if (m_mesh) m_mesh->SetEnabled(false);
    if (m_deathEffect) m_deathEffect->Play();
    if (m_feedbackManager) m_feedbackManager->OnLevelFailed();
    if (m_deathSplash) {
        TurnAtRandom(*m_deathSplash);  // never turned back: each death adds a turn
        m_deathSplash->GetGameObject().SetActive(true);
    }
}

void DeadState::OnExit() {
    if (m_mesh) m_mesh->SetEnabled(true);
    if (m_deathEffect) m_deathEffect->Stop();
    if (m_deathSplash) m_deathSplash->GetGameObject().SetActive(false);
}

// --- ball operations

void DeadState::Restore() {
    CastEvent(InitialState::RESET);
}

// --- checks

void DeadState::ReportMissingReferences(Log& log) const {
    if (!m_mesh) ReportMissing(log, "DeadState", "ball mesh");
    if (!m_deathEffect) ReportMissing(log, "DeadState", "death effect");
    if (!m_deathSplash) ReportMissing(log, "DeadState", "death splash");
    if (!m_feedbackManager) ReportMissing(log, "DeadState", "FeedbackManager");
}
