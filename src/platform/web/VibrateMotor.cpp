// VibrateMotor: pulses handed to navigator.vibrate.
#include "platform/web/VibrateMotor.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

// clang-format off
EM_JS(int, ballgame_web_can_vibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});
// Browsers refuse until the page has been touched; a refusal is not an error.
EM_JS(int, ballgame_web_vibrate, (int milliseconds), {
    try { return navigator.vibrate(milliseconds) ? 1 : 0; } catch (e) { return 0; }
});
// clang-format on

bool VibrateMotor::Available() {
    return ballgame_web_can_vibrate() != 0;
}

bool VibrateMotor::Rumble(float low, float high, float seconds) {
    if (!Available() || std::max(low, high) <= 0.0f || seconds <= 0.0f) return false;
    // At least one millisecond: a shorter pulse would cancel the vibration instead.
    const int milliseconds = std::max(1, static_cast<int>(std::lround(seconds * 1000.0f)));
    return ballgame_web_vibrate(milliseconds) != 0;
}
