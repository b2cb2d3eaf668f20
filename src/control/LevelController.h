// LevelController: shows the steering as a tilt of the rendered level around the rendered ball.
//
// Every frame, whether or not steering is on, it puts the rendered ball at
// the logic ball's place ((x, y) of the level frame drawn at (x, -0.1, y)),
// rebuilds the rendered level from the origin and tilts it about the point
// under the ball, so tilts never pile up. Physics never sees the tilt.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class Transform;

class LevelController : public Component {
public:
    static constexpr float kBallHeight = -0.1f;  // height at which the ball is drawn

    Transform* logicBall = nullptr;     // read every frame
    Transform* renderedBall = nullptr;  // placed every frame

    // --- assembly (before the scene starts)
    void SetRotationSpeed(float degreesPerScreenWidth) { m_rotationSpeed = degreesPerScreenWidth; }
    void SetLevelRenderer(Transform* levelRenderer) { m_levelRenderer = levelRenderer; }
    /// 0 (the default): the shown tilt follows the drag at once; > 0: it eases
    /// towards it, closing about two thirds of the way in this many seconds of game time.
    void SetTiltEaseSeconds(float seconds) { m_tiltEaseSeconds = seconds > 0.0f ? seconds : 0.0f; }
    float TiltEaseSeconds() const { return m_tiltEaseSeconds; }

    // --- steering
    /// Stores the tilt for a steering vector in screen widths.
    void Tilt(glm::vec2 drag);
    /// The rendered level back at the origin, flat; no tilt stored.
    void Restart();

    // --- reading
    float ZDegrees() const { return m_zDegrees; }
    float XDegrees() const { return m_xDegrees; }
    /// The tilt drawn this frame (the stored one, or on its way there while easing).
    float ShownZDegrees() const { return m_shownZ; }
    float ShownXDegrees() const { return m_shownX; }
    float RotationSpeed() const { return m_rotationSpeed; }

    // --- hooks
    void Update() override;

private:
    /// Places the rendered ball, then tilts the rendered level under it.
    void NewForWorldParticleEffect();
    /// Turns the rendered level by `q` about `pivot`, keeping no turn about the vertical.
    void RotateAround(glm::vec3 pivot, glm::quat q);

    float m_rotationSpeed = 0.0f;  // degrees per screen width of steering
    Transform* m_levelRenderer = nullptr;
    float m_zDegrees = 0.0f;  // tilt about the forward (z) axis
    float m_xDegrees = 0.0f;  // tilt about the right (x) axis
    float m_tiltEaseSeconds = 0.0f;        // seconds, >= 0
    float m_shownZ = 0.0f, m_shownX = 0.0f;  // degrees, the tilt drawn
};
