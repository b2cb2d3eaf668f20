// ConfettiShooter: fires the confetti of its own object when a level is finished.
#include "feedback/ConfettiShooter.h"

#include <string>

#include "ball/BallTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"

// Plays the particle system on its own object whenever BallTracker announces a completed level;
// the subscription follows enabling and disabling, while the lookup happens once, here.
void ConfettiShooter::Awake() {
    m_confettis = GetComponent<ParticleSystem>();
    if (!m_confettis)
        GetEngine().log.Warning("ConfettiShooter on \"" + GetGameObject().Name() +
                                "\" has no ParticleSystem on its object: a finished level fires no confetti");
}

void ConfettiShooter::OnEnable() {
    BallTracker::OnLevelCompleted.Resubscribe<&ConfettiShooter::ShootConfetti>(this);
}

void ConfettiShooter::OnDisable() {
    BallTracker::OnLevelCompleted.Unsubscribe<&ConfettiShooter::ShootConfetti>(this);
}

void ConfettiShooter::ShootConfetti() {
    // Stays null when Awake found nothing; the subscription is made regardless, so the event still
    // arrives here.
    if (m_confettis) m_confettis->Play();
}
