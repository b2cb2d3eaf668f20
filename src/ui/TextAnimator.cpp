// TextAnimator: preparing a floating text and its steps.
#include "ui/TextAnimator.h"

#include <algorithm>
#include <charconv>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/core/References.h"

// Runs one floating "+N" text: Animate stores the end points and text and returns a routine, which
// calls back into Init, OnInterpolate and Fin. The animating flag spans Animate to Fin or Cancel.
TextAnimator::TextAnimator() {
    m_stringBuilder.reserve(16);
}

// --- lifecycle

void TextAnimator::Awake() {
    m_text = GetComponent<TextLabel>();
    RequireReference(*this, m_text, "TextAnimator", "the TextLabel on its object");
    // Moving the Transform moves the RectTransform: its anchored position is the local position.
    RequireReference(*this, GetComponent<RectTransform>(), "TextAnimator", "the RectTransform on its object");
}

// --- animating

Routine TextAnimator::Animate(glm::vec3 startingPos, glm::vec3 targetPos, int value) {
    // Taken here, before the routine has run, so IsAnimating already reports the text as busy.
    m_isAnimating = true;
    // Restores the full colour, since the previous run left its faded alpha on the label.
    if (m_text) m_text->SetColor(m_color);
    m_startingPos = startingPos;
    m_targetPos = targetPos;
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    m_stringBuilder.clear();
    m_stringBuilder.push_back('+');
    m_stringBuilder.append(digits, written.ptr);
    if (m_text) m_text->SetText(m_stringBuilder);
    return m_interpolator.Interpolate01(m_slideTime);
}

// Does what Fin would have done, but does not stop the routine itself.
void TextAnimator::Cancel() {
    m_isAnimating = false;
    GetGameObject().SetActive(false);
}

// --- IInterpolateble

void TextAnimator::Init(float) {
    GetGameObject().SetActive(true);
}

void TextAnimator::Fin(float) {
    m_isAnimating = false;
    GetGameObject().SetActive(false);
}

void TextAnimator::OnInterpolate(float t) {
    if (m_text) {
        Color c = m_text->GetColor();
        c.a = std::clamp(m_alphaFilter.Evaluate(t), 0.0f, 1.0f);
        m_text->SetColor(c);
    }
    // Clamped so a curve that overshoots cannot carry the text past its end points; a blend of 0.5
    // between y 0 and 120 gives 60.
    const float blend = std::clamp(m_slideFilter.Evaluate(t), 0.0f, 1.0f);
    GetTransform().SetLocalPosition(glm::mix(m_startingPos, m_targetPos, blend));
}
