// CanvasFader: the fade's start, frame and end on the window's canvas group.
#include "ui/CanvasFader.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/References.h"

// --- fading

void CanvasFader::FadeIn(float delay) {
    Begin(Direction::Forward, delay, LoopType::None);
}

void CanvasFader::FadeOut(float delay) {
    Begin(Direction::Backward, delay, LoopType::None);
}

// --- the run's hooks

void CanvasFader::OnInitialize(float t) {
    if (CanvasGroup* group = CanvasGroupProxy()) {
        group->SetAlpha(t);
        group->SetAcceptsInput(false);
    }
    if (t == 0.0f) GetGameObject().SetActive(true);
}

void CanvasFader::OnInterpolate(float t) {
    if (CanvasGroup* group = CanvasGroupProxy()) group->SetAlpha(t);
}

void CanvasFader::OnFinalize(float t) {
    CanvasGroup* group = CanvasGroupProxy();
    if (group) group->SetAlpha(t);
    if (t == 0.0f && m_disableWhenTransparent) GetGameObject().SetActive(false);
    if (group) group->SetAcceptsInput(true);
}

CanvasGroup* CanvasFader::CanvasGroupProxy() {
    if (!m_canvasGroup) {
        m_canvasGroup = GetComponent<CanvasGroup>();
        if (!m_canvasGroup && !m_reportedMissingGroup) {
            m_reportedMissingGroup = true;
            RequireReference(*this, nullptr, "CanvasFader", "the window's CanvasGroup");
        }
    }
    return m_canvasGroup;
}
