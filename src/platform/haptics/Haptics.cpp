// Haptics: the checks every backend shares.
#include "platform/haptics/Haptics.h"

#include <stdexcept>
#include <string>

const char* ToString(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success:
            return "success";
        case HapticPattern::Failure:
            return "failure";
        case HapticPattern::LightImpact:
            return "lightImpact";
        case HapticPattern::MediumImpact:
            return "mediumImpact";
    }
    throw std::invalid_argument("haptics: no pattern " + std::to_string(static_cast<int>(pattern)));
}

void Haptics::Play(HapticPattern pattern, bool plainFallback) {
    (void)ToString(pattern);  // throws for a pattern outside the defined ones
    OnPlay(pattern, plainFallback);
}
