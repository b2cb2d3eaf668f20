// Lifter: raises its own object (a checkpoint's green lights) to a top position, with a burst of steam.
#pragma once

#include <glm/glm.hpp>

#include "foundation/AInterpolator.h"

class ParticleSystemPlayer;

class Lifter : public AInterpolator {
public:
    // --- assembly
    void SetLiftDelay(float seconds) { m_liftDelay = seconds; }
    /// Own local positions before the lift and at its top.
    void SetPositions(glm::vec3 startingPos, glm::vec3 maxPos) {
        m_startingPos = startingPos;
        m_maxPos = maxPos;
    }
    void SetSteam(ParticleSystemPlayer* steam) { m_steam = steam; }

    // --- operation
    /// Back to the starting position, steam played, one forward run after the lift delay.
    /// A duration of 0 throws InvalidDurationException.
    void Lift();

    float LiftDelay() const { return m_liftDelay; }
    glm::vec3 StartingPos() const { return m_startingPos; }
    glm::vec3 MaxPos() const { return m_maxPos; }

protected:
    /// Own local position from start to top at `t`, clamped to 0..1.
    void OnInterpolate(float t) override;

private:
    float m_liftDelay = 0.0f;  // seconds before the lift starts, >= 0
    glm::vec3 m_startingPos{0.0f};
    glm::vec3 m_maxPos{0.0f};
    ParticleSystemPlayer* m_steam = nullptr;
};
