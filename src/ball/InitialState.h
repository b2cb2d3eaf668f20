// InitialState: the plain ball; solid, bouncing off neutral blocks, killed by death blocks.
#pragma once

#include "ball/ABallStateBase.h"
#include "foundation/AutomatonEvent.h"

class FeedbackManager;

class InitialState : public ABallStateBase {
public:
    // --- events this state owns
    /// Plain to smoke: the first checkpoint of a fever.
    static inline const AutomatonEvent FIRSTCHECKPOINT{""};
    /// Any state back to plain.
    static inline const AutomatonEvent RESET{""};

    // --- editor references
    void SetFeedbackManager(FeedbackManager* feedback) { m_feedbackManager = feedback; }

    // --- ball operations (entering and leaving the plain state does nothing)
    /// Checkpoint feedback, then on to smoke.
    void CheckpointPassed() override;
    /// On to victory.
    void LevelCompleted() override;
    /// On to dead; the block stays whole.
    void CollideWithDeathBlock(GameObject& block) override;

protected:
    void ReportMissingReferences(Log& log) const override;

private:
    FeedbackManager* m_feedbackManager = nullptr;
};
