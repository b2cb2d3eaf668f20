// SystemPreferences in the browser: two media queries and navigator.vibrate.
#include "platform/web/SystemPreferences.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, ballgame_web_prefers_reduced_motion, (), {
    try { return window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; } catch (e) { return 0; }
});
EM_JS(int, ballgame_web_touch_can_vibrate, (), {
    try {
        // Tested first, so the pointer query runs only where vibrate exists.
        const vibrates = typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function';
        // Asks about the primary pointer only: a touch screen beside a main mouse does not count.
        return vibrates && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
    } catch (e) { return 0; }
});
// clang-format on

SystemPreferences ReadBrowserPreferences() {
    // Both queries answer 0 when they throw, so a browser without matchMedia yields false twice.
    SystemPreferences p;
    p.prefersReducedMotion = ballgame_web_prefers_reduced_motion() != 0;
    p.canVibrate = ballgame_web_touch_can_vibrate() != 0;
    return p;
}
