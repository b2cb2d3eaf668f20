// Measuring clips and mixing them offline: the figures a mix is judged by.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/OfflineMix.h"
#include "platform/audio/SoundMeasures.h"

namespace {
constexpr int RATE = 44100;

std::vector<float> Sine(float hz, float seconds, float amplitude, float decayPerSecond = 0) {
    std::vector<float> s(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / RATE;
        s[i] = amplitude * std::exp(-decayPerSecond * t) * std::sin(2 * std::numbers::pi_v<float> * hz * t);
    }
    return s;
}
}  // namespace

TEST(SoundMeasuresTest, LevelSpectrumAndRingOfKnownTones) {
    struct Case {
        float hz, amplitude;
        float peakDb, centroid, above300;
    };
    for (const Case c : {Case{1000, 0.5f, -6.02f, 1000, 1.0f}, Case{100, 0.25f, -12.04f, 100, 0.0f}}) {
        const SoundMeasures m = MeasureSound(Sine(c.hz, 0.5f, c.amplitude), RATE);
        EXPECT_NEAR(m.peakDb, c.peakDb, 0.05f) << c.hz;
        EXPECT_NEAR(m.rmsDb, c.peakDb - 3.01f, 0.05f) << c.hz;  // a sine's RMS is 3 dB under its peak
        EXPECT_NEAR(m.centroidHz, c.centroid, c.centroid * 0.03f) << c.hz;
        EXPECT_NEAR(m.shareAbove300, c.above300, 0.02f) << c.hz;
        EXPECT_NEAR(m.seconds, 0.5f, 0.001f);
    }
    // The split can sit anywhere: a 1 kHz tone lies wholly above 500 Hz and wholly below 2 kHz.
    EXPECT_NEAR(EnergyShareAbove(Sine(1000, 0.5f, 0.5f), RATE, 500), 1.0f, 0.02f);
    EXPECT_NEAR(EnergyShareAbove(Sine(1000, 0.5f, 0.5f), RATE, 2000), 0.0f, 0.02f);

    // A full-scale 1 kHz sine reads about -3 LUFS (K-weighting is near flat there).
    EXPECT_NEAR(MeasureSound(Sine(1000, 1.0f, 1.0f), RATE).loudnessLufs, -3.0f, 0.3f);

    // Falling 40 dB at 10 dB per 0.1 s takes 0.4 s.
    const float decay = std::log(10.0f) / 2 / 0.1f;  // 10 dB (amplitude /3.16) per 0.1 s
    const SoundMeasures ring = MeasureSound(Sine(800, 1.0f, 0.8f, decay), RATE);
    EXPECT_NEAR(ring.fall40, 0.4f, 0.03f);
    EXPECT_LT(ring.peakTime, 0.011f);
}

TEST(OfflineMixTest, PitchAppliesToSoundingVoicesAndAClipPlaysOncePerInstant) {
    const std::vector<float> ones(RATE / 10, 0.25f);  // 0.1 s of a constant level
    OfflineMix mix(RATE);
    const int a = mix.AddSource(), b = mix.AddSource();
    mix.Play(a, 0.0f, ones, RATE);
    mix.Play(a, 0.0f, ones, RATE);        // the same clip at the same instant: once
    mix.Play(b, 0.0f, ones, RATE, 2.0f);  // another source layers
    mix.SetPitch(a, 0.05f, 2.0f);         // the rest of a's voice plays twice as fast
    const std::vector<float> out = mix.Render();
    EXPECT_NEAR(out[RATE / 100], 0.75f, 1e-4f);  // 0.25 + 2 x 0.25
    // a's voice: 0.05 s at pitch 1, then its other 0.05 s in 0.025 s; b's lasts 0.1 s.
    EXPECT_NEAR(out[static_cast<std::size_t>(0.07f * RATE)], 0.75f, 1e-4f);
    EXPECT_NEAR(out[static_cast<std::size_t>(0.08f * RATE)], 0.5f, 1e-4f);
    EXPECT_NEAR(out.size(), std::size_t(RATE / 10), 2u);
}
