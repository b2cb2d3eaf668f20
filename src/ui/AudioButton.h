// AudioButton: the sound switch; shows the stored setting at start and writes it when flipped.
#pragma once

#include "ui/ASwitchButton.h"

class FeedbackManager;

class AudioButton : public ASwitchButton {
public:
    /// Required; not owned.
    void SetFeedbackManager(FeedbackManager* manager) { m_feedbackManager = manager; }

protected:
    /// Shows the stored sound setting (which writes it back, normalised).
    void Init() override;
    /// Stores the sound setting.
    void OnStateChanged(bool newState) override;

private:
    FeedbackManager* m_feedbackManager = nullptr;
};
