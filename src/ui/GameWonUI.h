// GameWonUI: the texts of the win window: the completed level, the score and the record.
#pragma once

#include <string>

#include "platform/core/Component.h"

class TextLabel;

class GameWonUI : public Component {
public:
    /// "{0}" is replaced by the completed level's number.
    static constexpr const char* LEVEL_COMPLETED_FORMAT = "Level {0} COMPLETED!";

    // --- wiring, set by the composition root (all required, not owned)
    void SetWonMessageLabel(TextLabel* label) { m_wonMessage = label; }
    void SetScoreLabel(TextLabel* label) { m_score = label; }
    void SetRecordLabel(TextLabel* label) { m_record = label; }

    /// Fills the three texts; called on entering the won state.
    void SetMessage(int level, int score, int record);

    // --- lifecycle
    void Awake() override;

private:
    TextLabel* m_wonMessage = nullptr;
    TextLabel* m_score = nullptr;
    TextLabel* m_record = nullptr;
    std::string m_message;  // reused for the completion line
};
