// BarrierController: slides and scales a checkpoint's two barrier parts shut once the ball has passed.
#include "level/BarrierController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

// --- operation

void BarrierController::Close() {
    if (m_leftBarrier) m_leftBarrier->GetGameObject().SetActive(true);
    if (m_rightBarrier) m_rightBarrier->GetGameObject().SetActive(true);
    // With no delay the first Update already moves the parts. Begin throws while the duration is
    // 0, and by then the parts have been switched on.
    Begin(Direction::Forward, 0.0f, LoopType::None);
}

void BarrierController::Restore() {
    if (m_leftBarrier) m_leftBarrier->SetLocalPosition(m_leftStartingPos);
    if (m_rightBarrier) m_rightBarrier->SetLocalPosition(m_rightStartingPos);
    if (m_leftBarrier) m_leftBarrier->SetLocalScale(m_leftStartingScale);
    if (m_rightBarrier) m_rightBarrier->SetLocalScale(m_rightStartingScale);
    // Hidden only after the starting pose is back, so the next Close shows the parts where their
    // slide begins.
    if (m_leftBarrier) m_leftBarrier->GetGameObject().SetActive(false);
    if (m_rightBarrier) m_rightBarrier->GetGameObject().SetActive(false);
}

// --- interpolation

void BarrierController::OnInterpolate(float t) {
    // A curve may overshoot its range; a value of 1.2 becomes k = 1, which holds the parts exactly
    // at their targets.
    const float k = std::clamp(t, 0.0f, 1.0f);
    // glm::mix blends linearly: at k = 0.25 a coordinate going from 2 to 6 is 3.
    if (m_leftBarrier) m_leftBarrier->SetLocalPosition(glm::mix(m_leftStartingPos, m_leftTargetPos, k));
    if (m_rightBarrier) m_rightBarrier->SetLocalPosition(glm::mix(m_rightStartingPos, m_rightTargetPos, k));
    if (m_leftBarrier) m_leftBarrier->SetLocalScale(glm::mix(m_leftStartingScale, m_leftTargetScale, k));
    if (m_rightBarrier) m_rightBarrier->SetLocalScale(glm::mix(m_rightStartingScale, m_rightTargetScale, k));
}
