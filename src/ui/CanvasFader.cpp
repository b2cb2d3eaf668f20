// CanvasFader: the fade's start, frame and end on the window's canvas group.
#include "ui/CanvasFader.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/References.h"

// --- fading

void CanvasFader::FadeIn(float delay) {
    Begin(Direction::Forward, delay, LoopType::None);
    m_fadingIn = true;
}

void CanvasFader::FadeOut(float delay) {
    const bool shown = GetGameObject().ActiveInHierarchy();
    const bool seenWhole = shown && !(m_fadingIn && IsInterpolating());
    m_fadingIn = false;
    if (seenWhole) {
        Begin(Direction::Backward, delay, LoopType::None);
        return;
    }
    if (!shown && !IsInterpolating()) {
        OnFinalize(0.0f);  // nothing on screen and nothing running: it is faded out already
        return;
    }
    // Dismissed unseen (or half seen): no fade up from nothing to fade away.
    m_hideAtOnce = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_hideAtOnce};  // also when Begin throws
    Begin(Direction::Backward, 0.0f, LoopType::None);
    SkipToEnd();  // the next frame ends the run: the object goes off, the window takes input again
}

bool CanvasFader::IsShowing() {
    if (!GetGameObject().ActiveInHierarchy()) return false;
    const CanvasGroup* group = CanvasGroupProxy();
    return !group || group->Alpha() > 0.0f;
}

// --- the run's hooks

void CanvasFader::OnInitialize(float t) {
    if (CanvasGroup* group = CanvasGroupProxy()) {
        group->SetAlpha(m_hideAtOnce ? 0.0f : t);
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
