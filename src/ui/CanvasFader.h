// CanvasFader: fades a window (a canvas group) in or out, switching the
// window's object on before a fade-in and, if asked, off after a fade-out.
//
// The window never accepts input while it fades; it accepts input again at
// the end of every run, whether it is then opaque or transparent. Duration and
// curve are the inherited interpolator settings. A fade begun while another
// runs starts over from its own starting opacity, with one exception: a window
// faded out before its fade-in finished (its delay included) hides at once,
// so a window the player never saw whole never flashes up to fade away.
#pragma once

#include "foundation/AInterpolator.h"

class CanvasGroup;

class CanvasFader : public AInterpolator {
public:
    // --- settings, set by the composition root
    /// Switch the object off at the end of a fade-out (default true).
    void SetDisableWhenTransparent(bool disable) { m_disableWhenTransparent = disable; }
    bool DisableWhenTransparent() const { return m_disableWhenTransparent; }

    // --- fading
    /// Opacity 0 -> 1 after `delay` seconds; the object is switched on at once.
    void FadeIn(float delay);
    /// Opacity 1 -> 0 after `delay` seconds; transparent at once (and off
    /// the next frame) when the window was off or still fading in.
    void FadeOut(float delay);
    /// Some of the window can be seen: its object is on and its opacity above 0.
    bool IsShowing();

protected:
    // --- the run's hooks
    void OnInitialize(float t) override;
    void OnInterpolate(float t) override;
    void OnFinalize(float t) override;

private:
    /// The canvas group of its own object, looked up the first time it is needed;
    /// nullptr (reported once) when there is none.
    CanvasGroup* CanvasGroupProxy();

    bool m_disableWhenTransparent = true;
    bool m_fadingIn = false;     // the current (or last) run is a fade-in
    bool m_hideAtOnce = false;   // the run being begun starts transparent and ends at once
    CanvasGroup* m_canvasGroup = nullptr;
    bool m_reportedMissingGroup = false;
};
