// FovModifier: the camera's field of view between its narrow and wide ends.
#include "control/FovModifier.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void FovModifier::Awake() {
    m_camera = GetComponent<Camera>();
    if (!m_camera)
        GetEngine().log.Error("FovModifier: no camera on its object; the field of view stays as it is");
}

void FovModifier::ExpandeFOV() {
    Begin(Direction::Forward, m_expandeDelay, LoopType::None);
}

void FovModifier::ShrinkFOV() {
    Begin(Direction::Backward, 0.0f, LoopType::None);
}

void FovModifier::OnInterpolate(float t) {
    if (!m_camera) return;
    // A curve that leaves 0..1 must not push the view past either end.
    m_camera->SetFieldOfView(m_minFov + (m_maxFov - m_minFov) * std::clamp(t, 0.0f, 1.0f));
}
