// LevelProgressionUI: level numbers, the completion bar and the score label.
#include "ui/LevelProgressionUI.h"

#include "ball/BallTracker.h"
#include "platform/ui/Image.h"
#include "progress/PlayerDataManager.h"
#include "ui/DecimalText.h"
#include "platform/core/References.h"

// Turns progress and score events into the header's bar and score label, while the two level
// numbers change only through SetCurrentLevel. Events are followed between OnEnable and OnDisable;
// Awake only reports missing references.
void LevelProgressionUI::SetCurrentLevel(int level) {
    ShowDecimal(m_currentLevel, level);
    // The next number comes from PlayerDataManager, so the header shares its rule for what follows
    // a level.
    ShowDecimal(m_nextLevel, PlayerDataManager::LevelAfter(level));
}

// --- lifecycle

void LevelProgressionUI::Awake() {
    RequireReference(*this, m_currentLevel, "LevelProgressionUI", "m_currentLevel");
    RequireReference(*this, m_nextLevel, "LevelProgressionUI", "m_nextLevel");
    RequireReference(*this, m_progressBar, "LevelProgressionUI", "m_progressBar");
    RequireReference(*this, m_score, "LevelProgressionUI", "m_score");
}

void LevelProgressionUI::OnEnable() {
    BallTracker::OnCompletitionProgressUpdated
        .Resubscribe<&LevelProgressionUI::OnCompletitionProgressUpdated>(this);
    // Both score events end in the same handler, so the label shows whichever total was sent last.
    PlayerDataManager::OnScoreUpdated.Resubscribe<&LevelProgressionUI::OnScoreUpdated>(this);
    PlayerDataManager::OnPartialScoreUpdated.Resubscribe<&LevelProgressionUI::OnScoreUpdated>(this);
}

// Mirrors OnEnable: each of the three subscriptions is dropped here, or a disabled header would go
// on receiving events.
void LevelProgressionUI::OnDisable() {
    BallTracker::OnCompletitionProgressUpdated
        .Unsubscribe<&LevelProgressionUI::OnCompletitionProgressUpdated>(this);
    PlayerDataManager::OnScoreUpdated.Unsubscribe<&LevelProgressionUI::OnScoreUpdated>(this);
    PlayerDataManager::OnPartialScoreUpdated.Unsubscribe<&LevelProgressionUI::OnScoreUpdated>(this);
}

// --- handlers

void LevelProgressionUI::OnCompletitionProgressUpdated(float t) {
    // Awake reports a missing bar but does not stop the component, hence the check.
    if (m_progressBar) m_progressBar->SetFillAmount(t);
}

void LevelProgressionUI::OnScoreUpdated(int score) {
    ShowDecimal(m_score, score);
}
