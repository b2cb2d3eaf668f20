// TimeManager: holds the logic ball still for one run, then lets it go at its old speed.
#include "control/TimeManager.h"

#include "platform/physics/Rigidbody2D.h"

void TimeManager::SlowMotion() {
    Begin(Direction::Forward, 0.0f, LoopType::None);
}

void TimeManager::OnInitialize(float) {
    if (!m_ball) return;
    m_vel = m_ball->Velocity();
    m_ball->SetVelocity(glm::vec2(0.0f));
    m_ball->SetGravityScale(0.0f);
}

void TimeManager::OnFinalize(float) {
    if (!m_ball) return;
    m_ball->SetGravityScale(1.0f);
    m_ball->SetVelocity(m_vel);
}
