// Ball: start position, reset and stop of the logic ball, and the forwarding of its events.
#include "ball/Ball.h"

#include "ball/BallTracker.h"
#include "ball/IBallAutomaton.h"
#include "ball/LevelCollisionHandler.h"
#include "level/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

// --- lifecycle

void Ball::Awake() {
    // A missing part is logged once here and does not stop the ball; the other methods test each
    // pointer before using it.
    Log& log = GetEngine().log;
    if (m_settings)
        m_startingPos = glm::vec2(0.0f, LevelGeometry(*m_settings).BallStartY());
    else
        log.Error("Ball: no level settings; the ball starts at the origin");
    m_rb = GetComponent<Rigidbody2D>();
    if (!m_rb) log.Error("Ball: no Rigidbody2D on the logic ball");
    if (!m_ballAutomaton) log.Error("Ball: no ball automaton; the ball's events go nowhere");
    if (!m_levelCollision) log.Error("Ball: no level collision handler; block contacts go nowhere");
}

void Ball::OnEnable() {
    // Unsubscribe first, so each handler is on its list once, at the end.
    if (m_levelCollision) {
        m_levelCollision->OnNeutralBlockCollision.Resubscribe<&Ball::OnNeutralBlockCollision>(this);
        m_levelCollision->OnDeathBlockCollision.Resubscribe<&Ball::OnDeathBlockCollision>(this);
    }
    // The tracker's events are reached through the class, not through an instance, so they need no
    // reference and no null check.
    BallTracker::OnCheckpointPassed.Resubscribe<&Ball::OnCheckpointPassed>(this);
    BallTracker::OnLevelCompleted.Resubscribe<&Ball::OnLevelCompleted>(this);
}

// Must mirror OnEnable entry by entry: a handler left on a list would still be called for a
// stopped ball.
void Ball::OnDisable() {
    if (m_levelCollision) {
        m_levelCollision->OnNeutralBlockCollision.Unsubscribe<&Ball::OnNeutralBlockCollision>(this);
        m_levelCollision->OnDeathBlockCollision.Unsubscribe<&Ball::OnDeathBlockCollision>(this);
    }
    BallTracker::OnCheckpointPassed.Unsubscribe<&Ball::OnCheckpointPassed>(this);
    BallTracker::OnLevelCompleted.Unsubscribe<&Ball::OnLevelCompleted>(this);
}

// --- play

void Ball::ResetBall() {
    GetGameObject().SetActive(true);  // if it was stopped, this subscribes the handlers anew
    if (m_rb) {
        // Clears the speed left from the last run, which would otherwise carry the ball away from
        // the start.
        m_rb->SetVelocity(glm::vec2(0.0f));
        m_rb->SetPosition(m_startingPos);
    }
    // The transform is set as well as the body, so the object is at the start even without a
    // Rigidbody2D.
    GetTransform().SetPosition(glm::vec3(m_startingPos, 0.0f));
    // The level frame's y becomes the rendered ball's z, and its height is fixed at -0.1. A start
    // of (0, 5) places it at (0, -0.1, 5).
    if (m_ballRenderer) m_ballRenderer->SetPosition(glm::vec3(m_startingPos.x, -0.1f, m_startingPos.y));
    // Comes last, so whatever Restore sets off finds the ball active and already at the start.
    if (m_ballAutomaton) m_ballAutomaton->Restore();
}

void Ball::StopBall() {
    // Position, velocity and automaton state are not reset here; ResetBall does that when the ball
    // returns.
    GetGameObject().SetActive(false);
}

// --- event handlers

void Ball::OnNeutralBlockCollision(GameObject& block) {
    if (m_ballAutomaton) m_ballAutomaton->CollideWithNeutralBlock(block);
}

void Ball::OnDeathBlockCollision(GameObject& block) {
    if (m_ballAutomaton) m_ballAutomaton->CollideWithDeathBlock(block);
}

void Ball::OnCheckpointPassed() {
    if (m_ballAutomaton) m_ballAutomaton->CheckpointPassed();
}

void Ball::OnLevelCompleted() {
    if (m_ballAutomaton) m_ballAutomaton->LevelCompleted();
}
