// Haptics: the vibration service, reached as engine.Get<Haptics>(). The game
// asks for a pattern; whether and how the device vibrates is the backend's
// matter. How often to vibrate (throttling) is the game's.
#pragma once

#include "platform/haptics/HapticPattern.h"

class Haptics {
public:
    virtual ~Haptics() = default;

    /// Plays `pattern` now, replacing what is still to come of the last one.
    /// With `plainFallback`, a device that cannot render patterns gives a
    /// plain vibration instead; without, it stays still. Throws
    /// std::invalid_argument for a pattern outside the defined ones.
    void Play(HapticPattern pattern, bool plainFallback = false);

protected:
    virtual void OnPlay(HapticPattern pattern, bool plainFallback) = 0;
};
