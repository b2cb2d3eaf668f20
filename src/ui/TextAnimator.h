// TextAnimator: a floating "+N" text that slides its own position and fades,
// as the target of a CoroutineInterpolator routine.
//
// Free (object off, not animating) -> Animate (taken) -> Init (shown) -> Fin
// (free again). The routine Animate returns must be started on a component
// that stays active while the text is off between animations (the manager).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "foundation/CoroutineInterpolator.h"
#include "foundation/IInterpolateble.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/render/Color.h"

class TextLabel;

class TextAnimator : public Component, public IInterpolateble {
public:
    TextAnimator();

    // --- settings, set by the template
    /// Colour given to the text at the start of every animation.
    void SetColor(Color color) { m_color = color; }
    /// Seconds of one animation, != 0.
    void SetSlideTime(float seconds) { m_slideTime = seconds; }
    float SlideTime() const { return m_slideTime; }
    /// Progress 0..1 -> position blend (clamped to 0..1).
    void SetSlideFilter(Curve filter) { m_slideFilter = std::move(filter); }
    /// Progress 0..1 -> opacity (clamped to 0..1).
    void SetAlphaFilter(Curve filter) { m_alphaFilter = std::move(filter); }

    // --- animating
    /// Takes the text, shows "+value" in its colour, and returns the routine
    /// that slides it from `startingPos` to `targetPos` (local positions).
    Routine Animate(glm::vec3 startingPos, glm::vec3 targetPos, int value);
    /// The text is taken by an animation.
    bool IsAnimating() const { return m_isAnimating; }
    /// Frees a text whose routine was abandoned (its owner switched off): hidden, not animating.
    void Cancel();

    // --- lifecycle
    /// Looks up the text label on its own object and checks its RectTransform.
    void Awake() override;

    // --- IInterpolateble, driven by the routine
    /// Shows the text.
    void Init(float t) override;
    /// Frees and hides the text.
    void Fin(float t) override;
    /// Opacity and position at raw progress `t`.
    void OnInterpolate(float t) override;

private:
    Color m_color = Colors::White;
    float m_slideTime = 0.0f;  // seconds, != 0
    Curve m_slideFilter = Curve::Linear();
    Curve m_alphaFilter = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    bool m_isAnimating = false;
    glm::vec3 m_startingPos{0.0f};  // local
    glm::vec3 m_targetPos{0.0f};    // local
    CoroutineInterpolator m_interpolator{*this};
    TextLabel* m_text = nullptr;  // on its own object, taken at creation
    std::string m_stringBuilder;  // reused for every text
};
