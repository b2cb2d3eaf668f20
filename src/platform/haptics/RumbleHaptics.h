// RumbleHaptics: renders the patterns as timed pulses of a two-motor rumble
// (a game controller, or a phone's motor through the same interface). As a
// frame system it starts each pulse when its time comes, on wall-clock time,
// so a paused game (time scale 0) still finishes its pattern.
#pragma once

#include <array>
#include <span>

#include "platform/core/FrameSystem.h"
#include "platform/haptics/Haptics.h"

/// One buzz of a pattern.
struct HapticPulse {
    float delay;     // seconds after the pattern starts
    float low;       // strength of the heavy, slow motor, 0..1
    float high;      // strength of the light, fast motor, 0..1
    float duration;  // seconds
};

/// The motors themselves.
class RumbleMotor {
public:
    virtual ~RumbleMotor() = default;
    /// Runs the motors at these strengths (0..1) for `seconds`; false when
    /// there is nothing to run.
    virtual bool Rumble(float low, float high, float seconds) = 0;
};

class RumbleHaptics : public Haptics, public FrameSystem {
public:
    /// `motor` is not owned and must outlive this; nullptr: nothing vibrates.
    explicit RumbleHaptics(RumbleMotor* motor) : m_motor(motor) {}

    /// How a pattern is rendered.
    static std::span<const HapticPulse> PulsesOf(HapticPattern pattern);

    /// Starts the pulses that are due by `now` (seconds of wall-clock time).
    void Update(float now);
    void EndFrame(Scene& scene) override;

protected:
    void OnPlay(HapticPattern pattern, bool plainFallback) override;

private:
    RumbleMotor* m_motor;
    float m_now = 0.0f;
    std::array<HapticPulse, 4> m_pending{};  // delays measured from m_start
    int m_pendingCount = 0;
    int m_next = 0;
    float m_start = 0.0f;
};
