// SoundMeasures: what a mixing engineer reads off a clip: level, loudness,
// how fast it dies away, and where its energy sits in the spectrum (a phone
// speaker plays almost nothing below ~300 Hz).
#pragma once

#include <cstdint>
#include <vector>

struct SoundMeasures {
    float seconds = 0;         // length
    float peakDb = -120;       // loudest sample, dBFS
    float rmsDb = -120;        // over the whole clip, dBFS
    float loudnessLufs = -120; // loudest 400 ms window, K-weighted (ITU-R BS.1770 momentary)
    float peakTime = 0;        // seconds to the loudest 10 ms block
    float fall40 = 0;          // seconds from that block until the clip stays 40 dB below it
    float centroidHz = 0;      // power-weighted mean frequency
    float shareAbove300 = 0;   // share of the energy above 300 Hz, 0..1
};

/// Measures mono samples in -1..1 at `sampleRate` Hz.
SoundMeasures MeasureSound(const std::vector<float>& samples, int sampleRate);

/// Share of the energy of `samples` at or above `hz`, 0..1.
float EnergyShareAbove(const std::vector<float>& samples, int sampleRate, float hz);

/// 16-bit samples as floats in -1..1.
std::vector<float> ToFloatSamples(const std::vector<std::int16_t>& samples);

/// 20 log10 of an amplitude, floored at -120 dB.
float AmplitudeToDb(float amplitude);
