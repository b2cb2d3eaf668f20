// Host: the machine this build runs on, chosen when it is compiled: the
// desktop's window loop and controller rumble, or the browser's frame loop
// and navigator.vibrate. Both runners take the same calls; the browser's Run
// hands the frames to the page and does not come back.
#pragma once

#include "platform/core/SystemPreferences.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/SystemPreferences.h"
#include "platform/web/VibrateMotor.h"
#include "platform/web/WebRunner.h"
using HostRunner = WebRunner;
using HostMotor = VibrateMotor;
/// The browser's wishes; `motor` is not asked.
inline SystemPreferences ReadHostPreferences(const HostMotor*) { return ReadBrowserPreferences(); }
#else
#include "platform/desktop/DesktopRunner.h"
#include "platform/haptics/SdlRumbleMotor.h"
using HostRunner = DesktopRunner;
using HostMotor = SdlRumbleMotor;
/// A desktop vibrates only through a controller found at start; it has no motion wish to read.
inline SystemPreferences ReadHostPreferences(const HostMotor* motor) {
    SystemPreferences p;
    p.canVibrate = motor && motor->HasDevice();
    return p;
}
#endif
