// CameraShakerTest: random offsets around the rest position for a while, then back to rest.
#include "control/CameraShakerTest.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void CameraShakerTest::Awake() {
    m_originalPos = GetTransform().LocalPosition();
    m_shakeTime = m_shakeDuration;
}

void CameraShakerTest::Shake() {
    m_shaking = true;
    m_shakeTime = m_shakeDuration;
}

void CameraShakerTest::Update() {
    if (!m_shaking) return;
    Engine& engine = GetEngine();
    if (m_shakeTime > 0.0f) {
        // A uniform point inside the unit sphere, by rejection from the cube around it.
        glm::vec3 p;
        do {
            p = {engine.random.Range(-1.0f, 1.0f), engine.random.Range(-1.0f, 1.0f),
                 engine.random.Range(-1.0f, 1.0f)};
        } while (glm::dot(p, p) > 1.0f);
        GetTransform().SetLocalPosition(m_originalPos + p * m_shakeAmount);
        m_shakeTime -= engine.clock.DeltaTime() * m_decreaseFactor;
    } else {
        GetTransform().SetLocalPosition(m_originalPos);
        m_shaking = false;
    }
}
