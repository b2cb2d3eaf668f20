/*
 * Draws numbers from one 64-bit Mersenne Twister and keeps the seed, so the same seed and order of
 * calls repeat a run.
 */
#include "platform/core/Random.h"

Random::Random() {
    std::random_device device;
    Seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

void Random::Seed(std::uint64_t seed) {
    m_seed = seed;
    m_engine.seed(seed);
}

// The distribution includes both its bounds, so Range(0, 3) draws 0, 1 or 2.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(m_engine);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // 24 random bits over a closed interval, so both bounds can come out.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    const auto bits = static_cast<double>(m_engine() >> 40);
    return min + static_cast<float>((max - min) * (bits / static_cast<double>(kSteps)));
}
