/*
 * Turns a clip of float samples into figures for level, timing, loudness and brightness.
 * MeasureSound goes over the samples for peak and RMS, then over 10 ms blocks for the envelope,
 * over a K-weighted copy for loudness and over the spectrum for the rest. EnergyShareAbove uses
 * the same spectrum with a split of the caller's choice. Nothing is kept between calls, and an
 * empty clip or a rate of 0 or less ends early with default or zero results.
 */
#include "platform/audio/SoundMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {
constexpr float BLOCK_SECONDS = 0.01f;   // envelope resolution
constexpr float WINDOW_SECONDS = 0.4f;   // momentary loudness window
constexpr float SPLIT_HZ = 300.0f;

/// One biquad section, direct form I.
struct Biquad {
    // The coefficients come already divided by a0, so Step needs no division.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The order matters: each older value is moved on before the newer one overwrites it.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

/// The K-weighting of loudness meters: a high shelf for the head, then a high pass.
std::vector<double> KWeighted(const std::vector<float>& in, int rate) {
    const double pi = std::numbers::pi;
    // The coefficients depend on the sample rate, so they are worked out for each call to keep the
    // curve at the same frequencies.
    double k = std::tan(pi * 1681.974450955533 / rate);
    const double q1 = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q1 + k * k;
    Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q1 + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1 + k / q2 + k * k;
    // The first three coefficients add up to 0, so a constant offset in the clip dies away.
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0};
    std::vector<double> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = highPass.Step(shelf.Step(in[i]));
    return out;
}

// Works in place and unscaled, and the length must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the entries in bit-reversed order: of 8, entry 1 (001) trades places with 4 (100).
    // Testing i < j swaps each pair once, not back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (std::size_t j = 0; j < len / 2; ++j) {
                const auto u = a[i + j], v = a[i + j + len / 2] * wk;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}
/// Power sums over the whole clip's spectrum: all of it, weighted by
/// frequency, and above `splitHz`.
struct Spectrum {
    double total = 0, weighted = 0, above = 0;
};

Spectrum SpectrumOf(const std::vector<float>& samples, int sampleRate, float splitHz) {
    // Fft needs a power of two, so the clip is padded with zeros: 1000 samples become 1024.
    std::size_t size = 1;
    while (size < samples.size()) size <<= 1;
    std::vector<std::complex<double>> bins(size);
    for (std::size_t i = 0; i < samples.size(); ++i) bins[i] = samples[i];
    Fft(bins);
    Spectrum s;
    // Bin 0 is the constant offset and is left out. Real input mirrors its spectrum, so the bins
    // up to half the size are enough.
    for (std::size_t bin = 1; bin <= size / 2; ++bin) {
        const double hz = double(bin) * sampleRate / double(size);
        const double power = std::norm(bins[bin]);
        s.total += power;
        s.weighted += power * hz;
        if (hz >= splitHz) s.above += power;
    }
    return s;
}
}  // namespace

float EnergyShareAbove(const std::vector<float>& samples, int sampleRate, float hz) {
    if (samples.empty() || sampleRate <= 0) return 0.0f;
    const Spectrum s = SpectrumOf(samples, sampleRate, hz);
    return s.total > 0 ? static_cast<float>(s.above / s.total) : 0.0f;
}

float AmplitudeToDb(float amplitude) {
    // The floor avoids the logarithm of zero and meets the curve, as 20 * log10(1e-6) is -120.
    return amplitude > 1e-6f ? 20.0f * std::log10(amplitude) : -120.0f;
}

std::vector<float> ToFloatSamples(const std::vector<std::int16_t>& samples) {
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return out;
}

SoundMeasures MeasureSound(const std::vector<float>& samples, int sampleRate) {
    SoundMeasures m;
    if (samples.empty() || sampleRate <= 0) return m;
    const std::size_t n = samples.size();
    m.seconds = static_cast<float>(n) / sampleRate;

    double sum = 0;
    float peak = 0;
    for (float s : samples) {
        sum += double(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    m.peakDb = AmplitudeToDb(peak);
    m.rmsDb = AmplitudeToDb(static_cast<float>(std::sqrt(sum / n)));

    // Envelope in 10 ms blocks: where the clip peaks and how long it rings after.
    const std::size_t block = std::max<std::size_t>(1, static_cast<std::size_t>(BLOCK_SECONDS * sampleRate));
    std::vector<double> levels;
    for (std::size_t i = 0; i < n; i += block) {
        double s = 0;
        const std::size_t end = std::min(n, i + block);
        for (std::size_t j = i; j < end; ++j) s += double(samples[j]) * samples[j];
        // The last block may be short, so it is divided by its own length.
        levels.push_back(s / double(end - i));
    }
    const std::size_t loudest = std::max_element(levels.begin(), levels.end()) - levels.begin();
    m.peakTime = static_cast<float>(loudest * block) / sampleRate;
    std::size_t lastAbove = loudest;
    const double floor = levels[loudest] * 1e-4;  // 40 dB below, in power
    // Goes on to the end, so a dip below the floor does not end the ringing if the sound comes
    // back.
    for (std::size_t i = loudest; i < levels.size(); ++i)
        if (levels[i] >= floor) lastAbove = i;
    // The loudest block counts too: from block 3 to block 7 is 5 blocks, about 50 ms.
    m.fall40 = static_cast<float>((lastAbove + 1 - loudest) * block) / sampleRate;

    // Momentary loudness: the loudest 400 ms window (a shorter clip is padded with silence).
    const std::vector<double> k = KWeighted(samples, sampleRate);
    const std::size_t window = static_cast<std::size_t>(WINDOW_SECONDS * sampleRate);
    // With running sums each window's energy is one subtraction, however long the window.
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + k[i] * k[i];
    double best = 0;
    const std::size_t step = block;
    for (std::size_t start = 0; start == 0 || start + window <= n; start += step) {
        const std::size_t end = std::min(n, start + window);
        // Dividing by the full window even when the clip is shorter supplies the padding: a steady
        // 200 ms clip reads about 3 dB lower than a 400 ms one.
        best = std::max(best, (prefix[end] - prefix[start]) / double(window));
        if (end == n) break;
    }
    m.loudnessLufs = best > 0 ? static_cast<float>(-0.691 + 10 * std::log10(best)) : -120.0f;

    const Spectrum spectrum = SpectrumOf(samples, sampleRate, SPLIT_HZ);
    if (spectrum.total > 0) {
        // The mean frequency weighted by power: equal power at 100 and 300 Hz gives 200. A silent
        // clip skips this and keeps the defaults.
        m.centroidHz = static_cast<float>(spectrum.weighted / spectrum.total);
        m.shareAbove300 = static_cast<float>(spectrum.above / spectrum.total);
    }
    return m;
}
