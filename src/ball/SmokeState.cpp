// SmokeState: the smoke trail, the trigger ball and the block that breaks the smoke.
#include "ball/SmokeState.h"

#include "ball/InitialState.h"
#include "ball/LevelCollisionHandler.h"
#include "ball/VictoryState.h"
#include "feedback/FeedbackManager.h"
#include "feedback/ParticleSystemPlayer.h"
#include "level/Block.h"
#include "platform/core/GameObject.h"

// --- state hooks

void SmokeState::OnEnter() {
    if (m_smoke) m_smoke->Play();
    if (m_levelCollisionHandler) m_levelCollisionHandler->SetIsTrigger(true);
    if (m_feedbackManager) m_feedbackManager->OnEnterSmokeMode();
    if (m_feverUI) m_feverUI->ToSmokeMode();
}

void SmokeState::OnExit() {
    if (m_smoke) m_smoke->Stop();
    if (m_levelCollisionHandler) m_levelCollisionHandler->SetIsTrigger(false);
}

// --- ball operations

void SmokeState::CheckpointPassed() {
    if (m_feedbackManager) m_feedbackManager->OnCheckpointPassed();
    CastEvent(SECONDCHECKPOINT);
}

void SmokeState::LevelCompleted() {
    CastEvent(VictoryState::LEVELCOMPLETED);
}

void SmokeState::CollideWithNeutralBlock(GameObject& block) {
    BreakSmoke(block);
    CastEvent(InitialState::RESET);
}

void SmokeState::CollideWithDeathBlock(GameObject& block) {
    BreakSmoke(block);
    CastEvent(DEATHBLOCKHITTED);
}

void SmokeState::Restore() {
    CastEvent(InitialState::RESET);
}

void SmokeState::BreakSmoke(GameObject& block) {
    // The block's collider goes off at once, so the rest of this physics
    // step's reports and the next step no longer see it.
    if (Block* b = block.GetComponent<Block>()) b->Explode();
    if (m_feedbackManager) m_feedbackManager->OnDeathBlockHitted();
    if (m_feverUI) m_feverUI->SmokeToNormalMode();
}

// --- checks

void SmokeState::ReportMissingReferences(Log& log) const {
    if (!m_smoke) ReportMissing(log, "SmokeState", "smoke effect");
    if (!m_levelCollisionHandler) ReportMissing(log, "SmokeState", "LevelCollisionHandler");
    if (!m_feedbackManager) ReportMissing(log, "SmokeState", "FeedbackManager");
    if (!m_feverUI) ReportMissing(log, "SmokeState", "FeverProgressionUI");
}
