// SystemPreferences: what the device and its owner ask of every program,
// read once by the host at start-up and reached as engine.Get<SystemPreferences>().
// Without one registered, a program assumes the defaults below.
#pragma once

struct SystemPreferences {
    bool prefersReducedMotion = false;  // the system asks for less motion (a browser's prefers-reduced-motion)
    bool canVibrate = true;             // the device has something to vibrate
};
