// FovModifier: widens the camera's field of view when the ball catches fire, and narrows it back.
//
// An interpolator on the camera's object: its curve's value, held to 0..1,
// maps m_minFov..m_maxFov. A shrink that interrupts a widening starts from the
// curve's wide end, not from the field of view reached.
#pragma once

#include "foundation/AInterpolator.h"

class Camera;

class FovModifier : public AInterpolator {
public:
    // --- settings (before the scene starts)
    void SetMinFov(float degrees) { m_minFov = degrees; }
    void SetMaxFov(float degrees) { m_maxFov = degrees; }
    void SetExpandeDelay(float seconds) { m_expandeDelay = seconds; }

    // --- fever, called by the fire state
    /// Widens towards m_maxFov after m_expandeDelay. Throws InvalidDurationException for a zero duration.
    void ExpandeFOV();
    /// Narrows back to m_minFov at once. Throws InvalidDurationException for a zero duration.
    void ShrinkFOV();

    float MinFov() const { return m_minFov; }
    float MaxFov() const { return m_maxFov; }
    float ExpandeDelay() const { return m_expandeDelay; }

    // --- hooks
    /// Finds the camera on its own object.
    void Awake() override;

protected:
    void OnInterpolate(float t) override;

private:
    float m_minFov = 60.0f;       // degrees, field of view at curve value 0
    float m_maxFov = 60.0f;       // degrees, field of view at curve value 1
    float m_expandeDelay = 0.0f;  // seconds before the widening starts
    Camera* m_camera = nullptr;   // on its own object, found at creation
};
