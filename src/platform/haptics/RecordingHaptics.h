// RecordingHaptics: vibrates nothing and remembers every pattern asked of it,
// for tests and for machines with nothing to vibrate.
#pragma once

#include <vector>

#include "platform/haptics/Haptics.h"

class RecordingHaptics : public Haptics {
public:
    struct Played {
        HapticPattern pattern;
        bool plainFallback;
        bool operator==(const Played&) const = default;
    };
    /// Oldest first.
    const std::vector<Played>& PlayedPatterns() const { return m_played; }
    void Clear() { m_played.clear(); }

protected:
    void OnPlay(HapticPattern pattern, bool plainFallback) override {
        m_played.push_back({pattern, plainFallback});
    }

private:
    std::vector<Played> m_played;
};
