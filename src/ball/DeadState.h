// DeadState: the ball hit a death block without fever; it bursts and waits for a retry.
//
// Entry announces the death first (OnPlayerDead), so the score is wiped and
// the game moves to its lost state before the ball disappears; then the mesh
// hides, the death effect plays and a splash is left at a further random
// turn. Only Restore leaves it.
#pragma once

#include "ball/ABallStateBase.h"
#include "platform/core/Event.h"

class FeedbackManager;
class MeshRenderer;
class ParticleSystem;
class Transform;

class DeadState : public ABallStateBase {
public:
    /// Raised once each time the ball dies, before any effect of the death.
    static inline Event<> OnPlayerDead;

    // --- editor references
    void SetMesh(MeshRenderer* mesh) { m_mesh = mesh; }
    void SetDeathEffect(ParticleSystem* effect) { m_deathEffect = effect; }
    void SetDeathSplash(Transform* splash) { m_deathSplash = splash; }
    void SetFeedbackManager(FeedbackManager* feedback) { m_feedbackManager = feedback; }

    // --- state hooks
    /// OnPlayerDead, ball hidden, death effect, death feedback, splash shown at a further random turn.
    void OnEnter() override;
    /// Ball shown, death effect stopped, splash hidden.
    void OnExit() override;

    // --- ball operations
    /// Back to the initial state (the retry).
    void Restore() override;

protected:
    void ReportMissingReferences(Log& log) const override;

private:
    MeshRenderer* m_mesh = nullptr;           // the rendered ball
    ParticleSystem* m_deathEffect = nullptr;  // played on death, stopped on leaving
    Transform* m_deathSplash = nullptr;       // inactive until the ball dies
    FeedbackManager* m_feedbackManager = nullptr;
};
