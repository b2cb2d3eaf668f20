// SmokeState: the first fever level; the ball is a trigger and the first block it touches blows up.
//
// Whatever the block, touching it ends the smoke: the ball is plain and
// solid again.
#pragma once

#include "ball/ABallStateBase.h"
#include "ball/IFeverDisplay.h"
#include "foundation/AutomatonEvent.h"

class FeedbackManager;
class LevelCollisionHandler;
class ParticleSystemPlayer;

class SmokeState : public ABallStateBase {
public:
    // --- events this state owns
    /// Smoke to fire: the second checkpoint in a row.
    static inline const AutomatonEvent SECONDCHECKPOINT{""};
    /// A death block ended the plain ball's life or a fever.
    static inline const AutomatonEvent DEATHBLOCKHITTED{""};

    // --- editor references
    void SetSmoke(ParticleSystemPlayer* smoke) { m_smoke = smoke; }
    void SetLevelCollisionHandler(LevelCollisionHandler* handler) { m_levelCollisionHandler = handler; }
    void SetFeedbackManager(FeedbackManager* feedback) { m_feedbackManager = feedback; }
    void SetFeverUI(IFeverDisplay* feverUI) { m_feverUI = feverUI; }

    // --- state hooks
    /// Smoke on, collider a trigger, smoke feedback, fever display to smoke.
    void OnEnter() override;
    /// Smoke off, collider solid.
    void OnExit() override;

    // --- ball operations
    /// Checkpoint feedback, then on to fire.
    void CheckpointPassed() override;
    void LevelCompleted() override;
    /// Explodes the block and ends the smoke.
    void CollideWithNeutralBlock(GameObject& block) override;
    /// Explodes the block and ends the smoke.
    void CollideWithDeathBlock(GameObject& block) override;
    void Restore() override;

protected:
    void ReportMissingReferences(Log& log) const override;

private:
    /// Explodes the block, fever-lost feedback, fever display back to plain.
    void BreakSmoke(GameObject& block);

    ParticleSystemPlayer* m_smoke = nullptr;
    LevelCollisionHandler* m_levelCollisionHandler = nullptr;  // of the logic ball
    FeedbackManager* m_feedbackManager = nullptr;
    IFeverDisplay* m_feverUI = nullptr;
};
