// VibrateMotor: the phone's vibrator through the browser's navigator.vibrate.
// It has one motor and no strength: a pulse of either motor at any strength
// is a buzz of that length. Browsers without it (desktop Safari, Firefox on
// the desktop) stay still, quietly.
#pragma once

#include "platform/haptics/RumbleHaptics.h"

class Log;

class VibrateMotor : public RumbleMotor {
public:
    /// `log` is not used: the browser reports nothing worth a line.
    explicit VibrateMotor(Log* log = nullptr) {}

    /// True when the browser has navigator.vibrate.
    static bool Available();
    bool Rumble(float low, float high, float seconds) override;
};
