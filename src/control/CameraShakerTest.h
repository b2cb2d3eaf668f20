// CameraShakerTest: a self-contained shake of its own object's local position around where it rests.
//
// Each frame of a shake puts the object at its rest position plus a random
// point inside a sphere of m_shakeAmount; the remaining time runs down at
// m_decreaseFactor seconds per second, and the object then returns exactly
// to rest. (The fire state's shake is the CameraShaker's.)
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class CameraShakerTest : public Component {
public:
    // --- settings (before the scene starts)
    void SetShakeDuration(float seconds) { m_shakeDuration = seconds; }
    void SetShakeAmount(float units) { m_shakeAmount = units; }
    void SetDecreaseFactor(float factor) { m_decreaseFactor = factor; }

    /// Starts a shake of m_shakeDuration.
    void Shake();

    bool IsShaking() const { return m_shaking; }
    glm::vec3 RestPosition() const { return m_originalPos; }

    // --- hooks
    void Awake() override;
    void Update() override;

private:
    float m_shakeDuration = 0.0f;   // seconds, length of one shake
    float m_shakeAmount = 0.7f;     // scene units, radius of the random offset
    float m_decreaseFactor = 1.0f;  // seconds of shake used up per second
    float m_shakeTime = 0.0f;       // seconds left
    glm::vec3 m_originalPos{0.0f};  // local rest position, taken at creation
    bool m_shaking = false;
};
