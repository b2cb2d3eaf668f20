// Lifter: raises its own object (a checkpoint's green lights) to a top position, with a burst of steam.
#include "level/Lifter.h"

#include <algorithm>

#include "feedback/ParticleSystemPlayer.h"
#include "platform/core/Transform.h"

// --- operation

void Lifter::Lift() {
    GetTransform().SetLocalPosition(m_startingPos);
    if (m_steam) m_steam->Play();
    Begin(Direction::Forward, m_liftDelay, LoopType::None);
}

// --- interpolation

void Lifter::OnInterpolate(float t) {
    GetTransform().SetLocalPosition(glm::mix(m_startingPos, m_maxPos, std::clamp(t, 0.0f, 1.0f)));
}
