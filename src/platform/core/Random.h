// Random: the one shared generator. The engine seeds it once (from the OS, or
// from --seed); game code only draws from it.
#pragma once

#include <cstdint>
#include <random>

class Random {
public:
    Random();  // seeded from the OS

    /// Re-seeds the generator; called by the engine only.
    void Seed(std::uint64_t seed);
    /// The last seed given (the OS's draw until Seed is called), to repeat a run.
    std::uint64_t SeedUsed() const { return m_seed; }

    /// Integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    /// Real in [min, max], both bounds included.
    float Range(float min, float max);
    /// Real in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_engine;
    std::uint64_t m_seed = 0;
};
