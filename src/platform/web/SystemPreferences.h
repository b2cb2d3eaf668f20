// The browser's wishes: prefers-reduced-motion, and whether the device can
// vibrate (navigator.vibrate on a touch screen: desktop browsers that define
// it have no motor, and iOS browsers have no navigator.vibrate at all).
#pragma once

#include "platform/core/SystemPreferences.h"

SystemPreferences ReadBrowserPreferences();
