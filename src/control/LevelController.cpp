// LevelController: the rendered ball on the logic ball, and the tilt of the rendered level around it.
#include "control/LevelController.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void LevelController::Tilt(glm::vec2 drag) {
    m_zDegrees = -(drag.x * m_rotationSpeed);
    m_xDegrees = drag.y * m_rotationSpeed;
}

void LevelController::Restart() {
    if (m_levelRenderer) {
        m_levelRenderer->SetPosition(glm::vec3(0.0f));
        m_levelRenderer->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    m_zDegrees = 0.0f;
    m_xDegrees = 0.0f;
    m_shownZ = m_shownX = 0.0f;
}

void LevelController::Update() {
    NewForWorldParticleEffect();
}

void LevelController::NewForWorldParticleEffect() {
    if (!logicBall || !renderedBall || !m_levelRenderer) return;
    const glm::vec3 logic = logicBall->Position();
    const glm::vec3 pivot(logic.x, kBallHeight, logic.y);
    renderedBall->SetPosition(pivot);

    // Rebuilt from the origin every frame, so the tilts never pile up.
    m_levelRenderer->SetPosition(glm::vec3(0.0f));
    m_levelRenderer->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (m_tiltEaseSeconds > 0.0f) {
        const float k = 1.0f - std::exp(-GetEngine().clock.DeltaTime() / m_tiltEaseSeconds);
        m_shownZ += (m_zDegrees - m_shownZ) * k;
        m_shownX += (m_xDegrees - m_shownX) * k;
    } else {
        m_shownZ = m_zDegrees;
        m_shownX = m_xDegrees;
    }
    const glm::quat aboutForward = glm::angleAxis(glm::radians(m_shownZ), glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::quat aboutRight = glm::angleAxis(glm::radians(m_shownX), glm::vec3(1.0f, 0.0f, 0.0f));
    RotateAround(pivot, aboutRight * aboutForward);

    // The ball stands upright on the controller's own up, whatever the level does.
    renderedBall->SetRotation(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), GetTransform().Up()));
}

void LevelController::RotateAround(glm::vec3 pivot, glm::quat q) {
    Transform& level = *m_levelRenderer;
    level.SetPosition(q * (level.Position() - pivot) + pivot);
    level.SetRotation(level.Rotation() * q);
    // Keep the tilt about x and z only: no turn about the vertical.
    glm::vec3 euler = level.EulerAngles();
    euler.y = 0.0f;
    level.SetEulerAngles(euler);
}
