// InitialState: the plain ball's answers to checkpoints, the finish and death blocks.
#include "ball/InitialState.h"

#include "ball/SmokeState.h"
#include "ball/VictoryState.h"
#include "feedback/FeedbackManager.h"

// --- ball operations

void InitialState::CheckpointPassed() {
    if (m_feedbackManager) m_feedbackManager->OnCheckpointPassed();
    CastEvent(FIRSTCHECKPOINT);
}

void InitialState::LevelCompleted() {
    CastEvent(VictoryState::LEVELCOMPLETED);
}

void InitialState::CollideWithDeathBlock(GameObject& block) {
    CastEvent(SmokeState::DEATHBLOCKHITTED);
}

// --- checks

void InitialState::ReportMissingReferences(Log& log) const {
    if (!m_feedbackManager) ReportMissing(log, "InitialState", "FeedbackManager");
}
