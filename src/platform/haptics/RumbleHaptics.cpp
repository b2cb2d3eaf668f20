// RumbleHaptics: the patterns as pulses, and their timing.
#include "platform/haptics/RumbleHaptics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {
// A tap, a firmer knock, two rising taps for a win, three heavy ones for a loss.
constexpr HapticPulse kLight[] = {{0.0f, 0.25f, 0.45f, 0.02f}};
constexpr HapticPulse kMedium[] = {{0.0f, 0.5f, 0.75f, 0.04f}};
constexpr HapticPulse kSuccess[] = {{0.0f, 0.3f, 0.5f, 0.04f}, {0.11f, 0.6f, 0.9f, 0.07f}};
constexpr HapticPulse kFailure[] = {
    {0.0f, 0.8f, 0.4f, 0.07f}, {0.13f, 0.8f, 0.4f, 0.07f}, {0.26f, 1.0f, 0.5f, 0.14f}};
}  // namespace

std::span<const HapticPulse> RumbleHaptics::PulsesOf(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success:
            return kSuccess;
        case HapticPattern::Failure:
            return kFailure;
        case HapticPattern::LightImpact:
            return kLight;
        case HapticPattern::MediumImpact:
            return kMedium;
    }
    return {};
}

void RumbleHaptics::OnPlay(HapticPattern pattern, bool) {
    // A rumble renders every pattern, so the plain fallback is never needed.
    const auto pulses = PulsesOf(pattern);
    m_pendingCount = static_cast<int>(std::min(pulses.size(), m_pending.size()));
    std::copy_n(pulses.begin(), m_pendingCount, m_pending.begin());
    m_next = 0;
    m_start = m_now;
    Update(m_now);  // what is due at once starts at once
}

void RumbleHaptics::Update(float now) {
    m_now = now;
    while (m_next < m_pendingCount && m_pending[m_next].delay <= now - m_start + 1e-6f) {
        const HapticPulse& p = m_pending[m_next++];
        if (m_motor) m_motor->Rumble(p.low, p.high, p.duration);
    }
}

void RumbleHaptics::EndFrame(Scene& scene) {
    Update(scene.GetEngine().clock.UnscaledTime());
}
