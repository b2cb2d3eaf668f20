// LevelProgressionUI: the in-game header: current and next level numbers,
// the level-completion bar and the score.
//
// While enabled it follows BallTracker::OnCompletitionProgressUpdated (the
// bar) and PlayerDataManager::OnScoreUpdated and ::OnPartialScoreUpdated
// (the score: banked plus this attempt's points while playing, banked after a
// win or a death). It must be enabled before the first frame to show the
// loaded score.
#pragma once

#include "platform/core/Component.h"

class Image;
class TextLabel;

class LevelProgressionUI : public Component {
public:
    // --- wiring, set by the composition root (all required, not owned)
    void SetCurrentLevelLabel(TextLabel* label) { m_currentLevel = label; }
    void SetNextLevelLabel(TextLabel* label) { m_nextLevel = label; }
    /// A filled image: its fill amount is the completion.
    void SetProgressBar(Image* bar) { m_progressBar = bar; }
    void SetScoreLabel(TextLabel* label) { m_score = label; }

    /// Shows `level` and `level` + 1.
    void SetCurrentLevel(int level);

    // --- lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The completion bar's fill = `t` (the bar limits it to 0..1).
    void OnCompletitionProgressUpdated(float t);
    /// The score label; handler of both score events.
    void OnScoreUpdated(int score);

    TextLabel* m_currentLevel = nullptr;
    TextLabel* m_nextLevel = nullptr;
    Image* m_progressBar = nullptr;
    TextLabel* m_score = nullptr;
};
