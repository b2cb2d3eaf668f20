// InputManager: finger 0, the input area and the five touch events.
#include "control/InputManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}  // NaN stays NaN: caught below
float Sane01(float v) {
    return v == v ? Clamp01(v) : 0.0f;
}
}  // namespace

// --- settings

void InputManager::SetMargins(float top, float bottom, float right, float left) {
    m_topMargin = Sane01(top);
    m_bottomMargin = Sane01(bottom);
    m_rightMargin = Sane01(right);
    m_leftMargin = Sane01(left);
    // The area must keep a height and a width of at least nothing.
    if (m_bottomMargin > 1.0f - m_topMargin) m_topMargin = 1.0f - m_bottomMargin;
    if (m_leftMargin > 1.0f - m_rightMargin) m_rightMargin = 1.0f - m_leftMargin;
}

void InputManager::SetMinSwipeLength(float viewportUnits) {
    m_minSwipeLength = Sane01(viewportUnits);
    m_minMagnitudeSquared = m_minSwipeLength * m_minSwipeLength;
}

glm::vec4 InputManager::InputArea() const {
    return {m_leftMargin, m_bottomMargin, 1.0f - m_rightMargin, 1.0f - m_topMargin};
}

// --- lifecycle

void InputManager::Awake() {
    if (!m_mainCamera) m_mainCamera = Camera::Main(GetScene());
    m_minMagnitudeSquared = m_minSwipeLength * m_minSwipeLength;
    m_touchInput = GetEngine().Get<TouchInput>();
    if (!m_touchInput) GetEngine().log.Warning("InputManager: no touch input service; touches are not read");
}

void InputManager::EarlyUpdate() {
    // The step's touch, not the frame's: it runs before each physics step.
    if (!m_touchInput || m_touchInput->StepTouchCount() == 0) return;
    const Touch& touch = m_touchInput->GetStepTouch(0);
    const glm::vec3 mousePos(touch.position, 0.0f);
    switch (touch.phase) {
        case TouchPhase::Began:
            OnMouseButtonDown(mousePos);
            break;
        case TouchPhase::Moved:
            OnMouseButton(mousePos);
            break;
        case TouchPhase::Ended:
            OnMouseButtonUp(mousePos);
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            // A cancelled touch keeps its validity until the next touch begins.
            break;
    }
}

// --- the input area

glm::vec2 InputManager::ToViewport(glm::vec3 screen) const {
    if (m_mainCamera) return glm::vec2(m_mainCamera->ScreenToViewportPoint(screen));
    // Without a camera the whole picture is the view.
    const Screen& s = GetEngine().screen;
    return {screen.x / static_cast<float>(s.Width()), screen.y / static_cast<float>(s.Height())};
}

bool InputManager::InsideInputBoundaries(glm::vec3 mousePos) const {
    const glm::vec2 v = ToViewport(mousePos);
    return v.y <= 1.0f - m_topMargin && v.y >= m_bottomMargin && v.x <= 1.0f - m_rightMargin &&
           v.x >= m_leftMargin;
}

// --- touch steps

void InputManager::OnMouseButtonDown(glm::vec3 mousePos) {
    m_validTouch = false;
    if (!InsideInputBoundaries(mousePos)) return;  // the whole touch is ignored
    m_validTouch = true;
    m_firstTouchPos = glm::vec2(mousePos);
    m_firstTouchViewportPos = ToViewport(mousePos);
    m_firstTouchTime = GetEngine().clock.Time();
    OnTouchDown.Raise(glm::vec2(mousePos));
}

void InputManager::OnMouseButton(glm::vec3 mousePos) {
    if (!m_validTouch) return;
    if (!InsideInputBoundaries(mousePos)) {
        // Leaving the area ends the touch here; coming back does not revive it.
        m_validTouch = false;
        TouchPhaseEnded(mousePos);
        return;
    }
    OnDrag.Raise(glm::vec2(mousePos) - m_firstTouchPos);
    OnViewportDrag.Raise(ToViewport(mousePos) - m_firstTouchViewportPos);
}

void InputManager::TouchPhaseEnded(glm::vec3 mousePos) {
    OnTouchUp.Raise(glm::vec2(mousePos));
    if (GetEngine().clock.Time() - m_firstTouchTime > m_maxSwipeTime) return;
    const glm::vec2 d = ToViewport(mousePos) - m_firstTouchViewportPos;
    if (d.x * d.x + d.y * d.y < m_minMagnitudeSquared) return;
    OnSwipe.Raise(glm::vec2(mousePos) - m_firstTouchPos);
}

void InputManager::OnMouseButtonUp(glm::vec3 mousePos) {
    if (m_validTouch) TouchPhaseEnded(mousePos);
    m_validTouch = false;
}
