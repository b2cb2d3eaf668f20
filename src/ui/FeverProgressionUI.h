// FeverProgressionUI: the fever bar and its normal, smoke and fire icons,
// animated on every fever change by the ball's states.
//
// Each transition sets its start and end opacity, tint and bar fill and the
// icons it fades, then begins a forward run of the inherited interpolator
// (duration and curve set by the composition root). A transition begun while
// another runs replaces it and starts from its own fixed start values. There
// is no start or end hook: the display shows the curve's value on each frame.
#pragma once

#include <vector>

#include "ball/IFeverDisplay.h"
#include "foundation/AInterpolator.h"
#include "platform/render/Color.h"

class Image;

class FeverProgressionUI : public AInterpolator, public IFeverDisplay {
public:
    FeverProgressionUI();

    // --- wiring, set by the composition root (all required, not owned)
    void SetNormalImage(Image* image) { m_normalImage = image; }
    void SetSmokeImage(Image* image) { m_smokeImage = image; }
    void SetFireImage(Image* image) { m_fireImage = image; }
    /// A filled image: its fill amount is the fever level.
    void SetProgressBar(Image* image) { m_progressBar = image; }
    /// Opacity 0..1 of the smoke and fire icons while their state is off.
    void SetStartAlpha(float alpha) { m_startAlpha = alpha; }
    float StartAlpha() const { return m_startAlpha; }

    // --- fever changes (IFeverDisplay: called by the ball states)
    /// Plain to smoke: smoke icon fades in, bar fills 0 -> 0.5, tint stays white.
    void ToSmokeMode() override;
    /// Smoke to fire: fire icon fades in, bar fills 0.5 -> 1, tint white -> red.
    void ToFireMode() override;
    /// Smoke back to plain: smoke icon fades out, bar empties 0.5 -> 0.
    void SmokeToNormalMode() override;
    /// Fire back to plain: smoke and fire icons fade out, bar empties 1 -> 0, tint red -> white.
    void FireToNormalMode() override;
    /// After a win: at once, bar empty (tint kept), icons back to their plain looks;
    /// a running transition is left alone.
    void Restore() override;

protected:
    // --- lifecycle
    /// Reports any icon or the bar left unset.
    void Awake() override;

    // --- the per-frame step
    void OnInterpolate(float t) override;

private:
    /// Fills the start and end values and begins a forward run.
    void Transition(float startAlpha, float targetAlpha, Color startColor, Color targetColor, float startFill,
                    float targetFill);

    Image* m_normalImage = nullptr;
    Image* m_smokeImage = nullptr;
    Image* m_fireImage = nullptr;
    Image* m_progressBar = nullptr;
    float m_startAlpha = 0.3f;  // 0..1

    std::vector<Image*> m_targetImages;  // icons the current transition fades; at most two
    float m_startingAlpha = 0.0f;
    float m_targetAlpha = 0.0f;
    Color m_startingColor = Colors::White;
    Color m_targetColor = Colors::White;
    float m_startingFill = 0.0f;
    float m_targetFill = 0.0f;
};
