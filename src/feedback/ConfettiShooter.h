// ConfettiShooter: fires the confetti of its own object when a level is finished.
#pragma once

#include "platform/core/Component.h"

class ParticleSystem;

/// Listens to BallTracker::OnLevelCompleted while enabled; the confetti is the
/// ParticleSystem on its own object, found at creation (its child systems play with it).
class ConfettiShooter : public Component {
public:
    /// The confetti it fires, or nullptr when its object has none.
    ParticleSystem* Confettis() const { return m_confettis; }

    // --- hooks
    /// Finds the confetti; warns once, naming the object, when there is none.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShootConfetti();

    ParticleSystem* m_confettis = nullptr;
};
