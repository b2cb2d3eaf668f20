// FireState: the second fever level; the ball smashes every block until a death block ends it.
//
// Entering fire blows up the blocks around the ball, shakes the camera,
// widens the view and holds the ball still for a moment; it may happen
// several times in one attempt, and each time does all of it again.
#pragma once

#include "ball/ABallStateBase.h"
#include "ball/IFeverDisplay.h"

class CameraShaker;
class FeedbackManager;
class FovModifier;
class LevelCollisionHandler;
class ParticleSystemPlayer;
class TimeManager;

class FireState : public ABallStateBase {
public:
    // --- editor references and values
    /// Units of the level frame (a cell is 1), >= 0.
    void SetExplosionRadius(float radius) { m_explosionRadius = radius; }
    float ExplosionRadius() const { return m_explosionRadius; }
    void SetFire(ParticleSystemPlayer* fire) { m_fire = fire; }
    void SetLevelCollisionHandler(LevelCollisionHandler* handler) { m_levelCollisionHandler = handler; }
    void SetCameraShaker(CameraShaker* shaker) { m_cameraShaker = shaker; }
    void SetFovModifier(FovModifier* fov) { m_fovModifier = fov; }
    void SetTimeManager(TimeManager* timeManager) { m_timeManager = timeManager; }
    void SetFeedbackManager(FeedbackManager* feedback) { m_feedbackManager = feedback; }
    void SetFeverUI(IFeverDisplay* feverUI) { m_feverUI = feverUI; }

    // --- state hooks
    /// Fire feedback, fire on, trigger, explosion, shake, wide view, hold, fever display to fire.
    void OnEnter() override;
    /// Fire off, fever-lost feedback, collider solid, view narrowed. The hold runs its course.
    void OnExit() override;

    // --- ball operations
    /// Checkpoint feedback only: the fire goes on.
    void CheckpointPassed() override;
    void LevelCompleted() override;
    /// Block-hit feedback and the block explodes; the fire goes on.
    void CollideWithNeutralBlock(GameObject& block) override;
    /// The block explodes and the fever ends.
    void CollideWithDeathBlock(GameObject& block) override;
    void Restore() override;

protected:
    void ReportMissingReferences(Log& log) const override;

private:
    float m_explosionRadius = 0.0f;  // units, >= 0
    ParticleSystemPlayer* m_fire = nullptr;
    LevelCollisionHandler* m_levelCollisionHandler = nullptr;  // of the logic ball
    CameraShaker* m_cameraShaker = nullptr;
    FovModifier* m_fovModifier = nullptr;
    TimeManager* m_timeManager = nullptr;
    FeedbackManager* m_feedbackManager = nullptr;
    IFeverDisplay* m_feverUI = nullptr;
};
