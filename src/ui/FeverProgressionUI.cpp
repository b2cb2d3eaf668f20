// FeverProgressionUI: the four fever transitions, the frame step and the reset after a win.
#include "ui/FeverProgressionUI.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/core/References.h"

namespace {
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};

// The clamp holds the result between the two ends even if the curve hands over a t outside 0..1:
// from 0.5 to 1, t = 0.5 gives 0.75 and t = 1.2 gives 1.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}
Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Takes the red, green and blue of `c`, keeping the image's own opacity.
void Tint(Image* image, Color c) {
    if (!image) return;
    image->SetColor({c.r, c.g, c.b, image->GetColor().a});
}
}  // namespace

FeverProgressionUI::FeverProgressionUI() {
    // Room for the largest list, the two icons of FireToNormalMode, so the later refills need no
    // new allocation.
    m_targetImages.reserve(2);
}

// --- lifecycle

void FeverProgressionUI::Awake() {
    RequireReference(*this, m_normalImage, "FeverProgressionUI", "m_normalImage");
    RequireReference(*this, m_smokeImage, "FeverProgressionUI", "m_smokeImage");
    RequireReference(*this, m_fireImage, "FeverProgressionUI", "m_fireImage");
    RequireReference(*this, m_progressBar, "FeverProgressionUI", "m_progressBar");
}

// --- fever changes

void FeverProgressionUI::ToSmokeMode() {
    m_targetImages.clear();
    m_targetImages.push_back(m_smokeImage);
    // With a start opacity of 0.3, the half-way frame shows the smoke icon at 0.65 and the bar at
    // 0.25.
    Transition(m_startAlpha, 1.0f, Colors::White, Colors::White, 0.0f, 0.5f);
}

void FeverProgressionUI::ToFireMode() {
    m_targetImages.clear();
    // The smoke icon is not in the list, so it keeps the opacity it had when this began, while
    // still taking the red tint.
    m_targetImages.push_back(m_fireImage);
    Transition(m_startAlpha, 1.0f, Colors::White, RED, 0.5f, 1.0f);
}

void FeverProgressionUI::SmokeToNormalMode() {
    m_targetImages.clear();
    m_targetImages.push_back(m_smokeImage);
    Transition(1.0f, m_startAlpha, Colors::White, Colors::White, 0.5f, 0.0f);
}

void FeverProgressionUI::FireToNormalMode() {
    m_targetImages.clear();
    // Both icons fade together from 1, since ToFireMode leaves the smoke icon lit underneath.
    m_targetImages.push_back(m_smokeImage);
    m_targetImages.push_back(m_fireImage);
    Transition(1.0f, m_startAlpha, RED, Colors::White, 1.0f, 0.0f);
}

void FeverProgressionUI::Restore() {
    if (m_progressBar) m_progressBar->SetFillAmount(0.0f);
    if (m_normalImage) m_normalImage->SetColor(Colors::White);
    const Color dimmed{1.0f, 1.0f, 1.0f, m_startAlpha};
    if (m_smokeImage) m_smokeImage->SetColor(dimmed);
    if (m_fireImage) m_fireImage->SetColor(dimmed);
}

void FeverProgressionUI::Transition(float startAlpha, float targetAlpha, Color startColor, Color targetColor,
                                    float startFill, float targetFill) {
    // All six values are set before Begin, so no step of the new run can mix them with those of
    // the run it replaces.
    m_startingAlpha = startAlpha;
    m_targetAlpha = targetAlpha;
    m_startingColor = startColor;
    m_targetColor = targetColor;
    m_startingFill = startFill;
    m_targetFill = targetFill;
    Begin(Direction::Forward, 0.0f, LoopType::None);
}

// --- the per-frame step

void FeverProgressionUI::OnInterpolate(float t) {
    // Going from fire to normal, t = 0.5 gives red 1, green 0.5 and blue 0.5.
    const Color c = Lerp(m_startingColor, m_targetColor, t);
    Tint(m_normalImage, c);
    Tint(m_smokeImage, c);
    Tint(m_fireImage, c);
    if (m_progressBar) {
        m_progressBar->SetColor({c.r, c.g, c.b, 1.0f});
        m_progressBar->SetFillAmount(Lerp(m_startingFill, m_targetFill, t));
    }
    const float alpha = Lerp(m_startingAlpha, m_targetAlpha, t);
    for (Image* image : m_targetImages) {
        // The transitions list icons without checking them, and Awake only reports a missing one,
        // so null can turn up here.
        if (!image) continue;
        // Only the opacity changes here: the colour read back is the tint just applied. Icons
        // outside the list keep their own opacity, as Tint does not touch it.
        const Color own = image->GetColor();
        image->SetColor({own.r, own.g, own.b, alpha});
    }
}
