// Host: the machine this build runs on, chosen when it is compiled: the
// desktop's window loop and controller rumble, or the browser's frame loop
// and navigator.vibrate. Both runners take the same calls; the browser's Run
// hands the frames to the page and does not come back.
#pragma once

#ifdef __EMSCRIPTEN__
#include "platform/web/VibrateMotor.h"
#include "platform/web/WebRunner.h"
using HostRunner = WebRunner;
using HostMotor = VibrateMotor;
#else
#include "platform/desktop/DesktopRunner.h"
#include "platform/haptics/SdlRumbleMotor.h"
using HostRunner = DesktopRunner;
using HostMotor = SdlRumbleMotor;
#endif
