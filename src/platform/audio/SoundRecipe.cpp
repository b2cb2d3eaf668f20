// SoundRecipe: reading recipes from JSON and rendering them to PCM.
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/core/JsonText.h"

using nlohmann::json;

namespace {

// The lower limit for cutoffs as well as pitches. Being above 0, it also keeps the sweep ratios,
// which divide end by start, from dividing by zero.
constexpr float kMinFrequency = 20.0f;
constexpr float kMaxFrequency = 20000.0f;
constexpr std::size_t kMaxPartials = 32;
// Tone() sums and RenderWork() counts with this same cap, so the two must keep sharing it. A 100
// Hz saw at 44100 Hz has 220 harmonics below Nyquist but stops at the 64th, 6400 Hz.
constexpr int kMaxHarmonics = 64;  // for the band-limited triangle, square and saw

// Streams print six significant digits by default, so a float limit such as 0.1f widened to double
// reads "0.1" in a message, not "0.10000000149".
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Reads one JSON object, remembering where it is for the error messages.
class ObjectReader {
public:
    // Keeps references to the JSON object and the error text, so both must outlive the reader. The
    // path is "" for the root and has no trailing slash, since the other methods append "/key" to
    // it.
    ObjectReader(const json& object, std::string path, std::string& error)
        : m_object(object), m_path(std::move(path)), m_error(error) {}

    const std::string& Path() const { return m_path; }

    // To be called before OnlyKeys() and At(), which need an object: iterator keys exist for
    // objects only, and at() throws on other types.
    bool IsObject() {
        if (m_object.is_object()) return true;
        return Fail(m_path.empty() ? "/" : m_path, "expected an object");
    }
    // Stops at the first key outside the list and names the accepted ones. A new recipe field must
    // be added to its reader's list as well, or files that use it are refused here.
    bool OnlyKeys(std::initializer_list<std::string_view> known) {
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
                std::string list;
                for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                return Fail(m_path + "/" + it.key(), "unknown key (known: " + list + ")");
            }
        }
        return true;
    }
    bool Has(const char* key) const { return m_object.contains(key); }
    // Throws when the key is absent, so callers test Has() first.
    const json& At(const char* key) const { return m_object.at(key); }
    std::string PathOf(const char* key) const { return m_path + "/" + key; }

    /// A number within [min, max]; `required` or else left at its default.
    bool Real(const char* key, float& value, double min, double max, bool required = false) {
        // An absent optional key counts as success and leaves `value` alone, so the caller must
        // put the default there beforehand.
        if (!Has(key)) return required ? Fail(PathOf(key), "missing") : true;
        const json& v = At(key);
        if (!v.is_number()) return Fail(PathOf(key), "expected a number");
        const double d = v.get<double>();
        // Both ends of the range are accepted. Where 0 itself is not allowed, as for a duration or
        // the peak, the caller tests for it afterwards.
        if (!std::isfinite(d) || d < min || d > max)
            return Fail(PathOf(key), Number(d) + " is outside " + Number(min) + " .. " + Number(max));
        value = static_cast<float>(d);
        return true;
    }
    bool Integer(const char* key, long long& value, long long min, long long max) {
        if (!Has(key)) return true;
        const json& v = At(key);
        // A number written with a fraction or exponent is stored as floating point, so 44100.0 is
        // refused here although its value is whole.
        if (!v.is_number_integer()) return Fail(PathOf(key), "expected a whole number");
        // An unsigned number past the signed range would read as a negative one.
        if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(max))
            return Fail(PathOf(key), std::to_string(v.get<unsigned long long>()) + " is outside " +
                                         std::to_string(min) + " .. " + std::to_string(max));
        const long long i = v.get<long long>();
        if (i < min || i > max)
            return Fail(PathOf(key), std::to_string(i) + " is outside " + std::to_string(min) + " .. " +
                                         std::to_string(max));
        value = i;
        return true;
    }
    // Always returns false, so a reader can record the fault and leave in one statement. Callers
    // stop at the first failure, so the message describes the earliest fault met.
    bool Fail(const std::string& path, const std::string& what) {
        m_error = (path.empty() ? "/" : path) + ": " + what;
        return false;
    }

private:
    const json& m_object;
    std::string m_path;
    std::string& m_error;
};

bool ReadWave(ObjectReader& r, SoundWave& wave) {
    if (!r.Has("wave")) return r.Fail(r.PathOf("wave"), "missing");
    const json& v = r.At("wave");
    static constexpr std::pair<std::string_view, SoundWave> kWaves[] = {{"sine", SoundWave::Sine},
                                                                        {"triangle", SoundWave::Triangle},
                                                                        {"square", SoundWave::Square},
                                                                        {"saw", SoundWave::Saw},
                                                                        {"noise", SoundWave::Noise}};
    // A value that is not a string and a string that matches no name both fall through to the same
    // error, which quotes the value as JSON.
    if (v.is_string())
        for (const auto& [name, w] : kWaves)
            if (v.get<std::string>() == name) {
                wave = w;
                return true;
            }
    return r.Fail(r.PathOf("wave"), "expected one of sine, triangle, square, saw, noise; got " + v.dump());
}

// Fills `filter` field by field, so after a failure it may be half set. An omitted resonance keeps
// the struct's default; type and cutoff must be given.
bool ReadFilter(const json& data, std::string path, float nyquist, SoundFilter& filter, std::string& error) {
    ObjectReader r(data, std::move(path), error);
    if (!r.IsObject() || !r.OnlyKeys({"type", "cutoff", "cutoffEnd", "resonance"})) return false;
    if (!r.Has("type")) return r.Fail(r.PathOf("type"), "missing");
    const json& type = r.At("type");
    if (type == "lowpass")
        filter.type = SoundFilterType::Lowpass;
    else if (type == "highpass")
        filter.type = SoundFilterType::Highpass;
    else if (type == "bandpass")
        filter.type = SoundFilterType::Bandpass;
    else
        return r.Fail(r.PathOf("type"), "expected one of lowpass, highpass, bandpass; got " + type.dump());
    // Stays 2% under Nyquist because the filter takes tan(pi * cutoff / rate), which grows without
    // bound there. At 44100 Hz the top is 21609 Hz.
    const double top = std::floor(nyquist * 0.98f);
    if (!r.Real("cutoff", filter.cutoff, kMinFrequency, top, true)) return false;
    // Set before the optional read, so a filter without cutoffEnd stays put. Otherwise it would
    // sweep towards the struct's default of 1000 Hz.
    filter.cutoffEnd = filter.cutoff;
    return r.Real("cutoffEnd", filter.cutoffEnd, kMinFrequency, top) &&
           r.Real("resonance", filter.resonance, 0.1, 20.0);
}

// Omitted stages keep their defaults and still count towards the total. A 0.35 s layer with only
// "decay": 0.35 is refused, because the default attack and release of 0.005 s each bring the sum
// to 0.36 s.
bool ReadEnvelope(const json& data, std::string path, float duration, SoundEnvelope& env,
                  std::string& error) {
    ObjectReader r(data, std::move(path), error);
    if (!r.IsObject() || !r.OnlyKeys({"attack", "decay", "sustain", "release", "curve"})) return false;
    if (!r.Real("attack", env.attack, 0.0, SoundRecipe::kMaxSeconds) ||
        !r.Real("decay", env.decay, 0.0, SoundRecipe::kMaxSeconds) ||
        !r.Real("sustain", env.sustain, 0.0, 1.0) ||
        !r.Real("release", env.release, 0.0, SoundRecipe::kMaxSeconds) ||
        !r.Real("curve", env.curve, 0.0, 20.0))
        return false;
    const float stages = env.attack + env.decay + env.release;
    // The small slack absorbs float rounding, so stages that add up to exactly the layer's length
    // are accepted. Keeping to this limit means that the release starts from the sustain level,
    // not partway through the attack or decay.
    if (stages > duration + 1e-6f)
        return r.Fail(r.Path(), "attack + decay + release (" + Number(stages) +
                                    " s) is longer than the layer (" + Number(duration) + " s)");
    return true;
}

// Expects `layer` to arrive with its defaults and seed in place, and the sample rate to be checked
// already, since the pitch and cutoff limits derive from it. The duration is read before the
// envelope, which has to fit in it.
bool ReadLayer(const json& data, std::string path, int sampleRate, SoundLayer& layer, std::string& error) {
    ObjectReader r(data, std::move(path), error);
    if (!r.IsObject() || !r.OnlyKeys({"wave", "start", "duration", "frequency", "frequencyEnd", "gain",
                                      "partials", "filter", "envelope", "seed"}))
        return false;
    if (!ReadWave(r, layer.wave)) return false;
    if (!r.Real("start", layer.start, 0.0, SoundRecipe::kMaxSeconds) ||
        !r.Real("duration", layer.duration, 0.0, SoundRecipe::kMaxSeconds, true) ||
        !r.Real("gain", layer.gain, 0.0, 100.0))
        return false;
    // Tested on the float, after the conversion: a tiny JSON number such as 1e-60 is above 0 as a
    // double but becomes 0 here, and rendering divides by the duration.
    if (layer.duration <= 0.0f) return r.Fail(r.PathOf("duration"), "must be more than 0");
    if (layer.start + layer.duration > SoundRecipe::kMaxSeconds)
        return r.Fail(r.PathOf("duration"), "the layer ends after " + Number(SoundRecipe::kMaxSeconds) +
                                                " s, the longest a clip may be");

    const float nyquist = static_cast<float>(sampleRate) * 0.5f;
    // Tones have a second limit besides Nyquist: at 44100 Hz the 20000 Hz cap decides, at 8000 Hz
    // the top is 3920 Hz.
    const double top = std::min<double>(kMaxFrequency, std::floor(nyquist * 0.98f));
    if (layer.wave == SoundWave::Noise) {
        for (const char* key : {"frequency", "frequencyEnd", "partials"})
            if (r.Has(key)) return r.Fail(r.PathOf(key), "noise has no pitch; shape it with a filter");
    } else {
        if (!r.Real("frequency", layer.frequency, kMinFrequency, top, true)) return false;
        // As with the filter's cutoff, the end follows the start unless given, so a plain tone
        // does not slide towards the default 440 Hz.
        layer.frequencyEnd = layer.frequency;
        if (!r.Real("frequencyEnd", layer.frequencyEnd, kMinFrequency, top)) return false;
    }
    if (r.Has("partials")) {
        const json& p = r.At("partials");
        if (layer.wave != SoundWave::Sine)
            return r.Fail(r.PathOf("partials"), "partials shape a sine wave only");
        if (!p.is_array() || p.empty() || p.size() > kMaxPartials)
            return r.Fail(r.PathOf("partials"),
                          "expected a list of 1 to " + std::to_string(kMaxPartials) + " amplitudes");
        // The default list holds one full-strength fundamental, which would otherwise stay in
        // front of the amplitudes read here.
        layer.partials.clear();
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Written as a negated range test so that NaN fails too: each comparison with NaN is
            // false.
            if (!p[i].is_number() || !(p[i].get<double>() >= 0.0 && p[i].get<double>() <= 100.0))
                return r.Fail(r.PathOf("partials") + "/" + std::to_string(i), "expected a number from 0 to 100");
            layer.partials.push_back(p[i].get<float>());
        }
    }
    // Goes through a long long because the full unsigned 32-bit range does not fit a signed 32-bit
    // integer. The check in Integer() makes the cast back lossless.
    long long seed = layer.seed;
    if (!r.Integer("seed", seed, 0, 0xffffffffLL)) return false;
    layer.seed = static_cast<std::uint32_t>(seed);
    if (r.Has("filter") && !ReadFilter(r.At("filter"), r.PathOf("filter"), nyquist, layer.filter, error))
        return false;
    if (r.Has("envelope") &&
        !ReadEnvelope(r.At("envelope"), r.PathOf("envelope"), layer.duration, layer.envelope, error))
        return false;
    if (!r.Has("envelope")) {
        // The default clicks neither in nor out, however short the layer.
        layer.envelope.attack = std::min(layer.envelope.attack, layer.duration * 0.5f);
        // With both capped at half, a 0.004 s layer gets 0.002 s up and 0.002 s down, meeting at
        // full level in the middle. An envelope given in the file is refused when too long, not
        // shortened.
        layer.envelope.release = std::min(layer.envelope.release, layer.duration * 0.5f);
    }
    return true;
}

// --- rendering

// Level of the envelope `t` seconds into a layer of `duration` seconds.
float EnvelopeAt(const SoundEnvelope& e, float t, float duration) {
    auto fall = [&](float x) {  // 1 -> 0 as x goes 0 -> 1
        x = std::clamp(x, 0.0f, 1.0f);
        if (e.curve <= 0.0f) return 1.0f - x;
        const float end = std::exp(-e.curve);
        // Subtracting `end` and rescaling makes the exponential run from exactly 1 to exactly 0,
        // where a bare one would stop short of silence. With curve 4, halfway gives (0.135 -
        // 0.018) / 0.982 = 0.12, against 0.5 for a straight fall.
        return (std::exp(-e.curve * x) - end) / (1.0f - end);
    };
    auto rising = [&](float at) {  // attack, decay, hold
        if (at < e.attack) return at / e.attack;
        if (at < e.attack + e.decay) return e.sustain + (1.0f - e.sustain) * fall((at - e.attack) / e.decay);
        return e.sustain;
    };
    const float releaseStart = duration - e.release;
    if (e.release > 0.0f && t >= releaseStart)
        return rising(releaseStart) * fall((t - releaseStart) / e.release);
    return rising(t);
}

// A band-limited periodic wave at `phase` (cycles, 0..1) for a fundamental
// of `frequency` Hz, built from its harmonics below the Nyquist frequency.
float Tone(const SoundLayer& layer, double phase, float frequency, float nyquist) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    // Harmonics above Nyquist would fold back as false pitches, so the sums stop here. At 44100 Hz
    // a 440 Hz tone gets 22050 / 440 = 50 harmonics, of which a square uses the 25 odd ones. The
    // floor of 1 keeps the fundamental.
    const int below = std::max(1, static_cast<int>(nyquist / frequency));
    double sum = 0.0;
    switch (layer.wave) {
        case SoundWave::Sine: {
            // Partials whose harmonic lies above Nyquist are left out, so an upward sweep loses
            // its top partials one by one.
            const int n = std::min<int>(static_cast<int>(layer.partials.size()), below);
            for (int k = 1; k <= n; ++k) sum += layer.partials[k - 1] * std::sin(kTwoPi * k * phase);
            return static_cast<float>(sum);
        }
        case SoundWave::Square:
            for (int k = 1; k <= std::min(below, kMaxHarmonics); k += 2)
                sum += std::sin(kTwoPi * k * phase) / k;
            // The factors 4/pi, 2/pi and 8/pi^2 bring the full series of square, saw and triangle
            // to an amplitude of 1. The cut-off sums of the square and saw overshoot that near
            // their jumps.
            return static_cast<float>(sum * 4.0 / std::numbers::pi);
        case SoundWave::Saw:
            for (int k = 1; k <= std::min(below, kMaxHarmonics); ++k)
                sum += ((k % 2) ? 1.0 : -1.0) * std::sin(kTwoPi * k * phase) / k;
            return static_cast<float>(sum * 2.0 / std::numbers::pi);
        case SoundWave::Triangle:
            for (int k = 1, sign = 1; k <= std::min(below, kMaxHarmonics); k += 2, sign = -sign)
                sum += sign * std::sin(kTwoPi * k * phase) / (static_cast<double>(k) * k);
            return static_cast<float>(sum * 8.0 / (std::numbers::pi * std::numbers::pi));
        case SoundWave::Noise:
            break;
    }
    return 0.0f;
}

// A state-variable filter (trapezoidal, stable at any cutoff).
class Filter {
public:
    Filter(SoundFilterType type, float resonance) : m_type(type), m_k(1.0f / resonance) {}
    float Process(float in, float cutoff, float sampleRate) {
        // Worked out anew for each sample so that the cutoff can sweep while the stored state
        // carries on. The cutoff must stay below half the sample rate, where the tangent is still
        // positive and finite.
        const float g = std::tan(static_cast<float>(std::numbers::pi) * cutoff / sampleRate);
        const float a1 = 1.0f / (1.0f + g * (g + m_k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = in - m_ic2;
        const float v1 = a1 * m_ic1 + a2 * v3;
        const float v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
        m_ic1 = 2.0f * v1 - m_ic1;
        m_ic2 = 2.0f * v2 - m_ic2;
        switch (m_type) {
            case SoundFilterType::Lowpass:
                return v2;
            case SoundFilterType::Bandpass:
                // Not scaled by the resonance, so the gain at the cutoff equals it: a resonance of
                // 4 makes that frequency four times as strong.
                return v1;
            case SoundFilterType::Highpass:
                // What remains of the input once the damped band and the low part are taken out,
                // so the three parts add up to the input.
                return in - m_k * v1 - v2;
            case SoundFilterType::None:
                break;
        }
        return in;
    }

private:
    SoundFilterType m_type;
    float m_k;
    float m_ic1 = 0.0f, m_ic2 = 0.0f;
};

// Adds the layer onto `mix`, so layers may overlap and their order matters only for rounding.
// Sweeps run on `u`, the share of the layer elapsed, and the envelope on seconds.
void RenderLayer(const SoundLayer& layer, int sampleRate, std::vector<float>& mix) {
    const float rate = static_cast<float>(sampleRate);
    const float nyquist = rate * 0.5f;
    const std::size_t first = static_cast<std::size_t>(std::lround(layer.start * rate));
    const std::size_t count = static_cast<std::size_t>(std::lround(layer.duration * rate));
    Filter filter(layer.filter.type, layer.filter.resonance);
    std::uint32_t noise = layer.seed * 2654435761u + 0x9e3779b9u;
    // Xorshift maps 0 to 0, so a zero state would give a constant -1 instead of noise.
    if (noise == 0) noise = 1;
    double phase = 0.0;
    // Start and duration are rounded separately and can together pass the end of the mix by one
    // sample. A start of 10.5 samples and a duration of 10.5 give 11 + 11 = 22, while the clip has
    // 21; the second test drops the extra one.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / layer.duration;
        float value;
        if (layer.wave == SoundWave::Noise) {
            noise ^= noise << 13;  // xorshift32
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Maps the 32-bit state to -1..1 by dividing by 2^31 and subtracting 1.
            value = static_cast<float>(noise) / 2147483648.0f - 1.0f;
        } else {
            // Sweeps move evenly in pitch, so an octave takes as long at the top as at the bottom.
            const float frequency = layer.frequency * std::pow(layer.frequencyEnd / layer.frequency, u);
            value = Tone(layer, phase, frequency, nyquist);
            // Phase is summed step by step because frequency times time would jump during a sweep.
            // Wrapping keeps it precise and is inaudible, since each harmonic completes whole
            // cycles per turn.
            phase += frequency / rate;
            phase -= std::floor(phase);
        }
        if (layer.filter.type != SoundFilterType::None) {
            // Even in pitch like the tone's sweep: from 400 to 4000 Hz the halfway cutoff is 400 *
            // sqrt(10), about 1265 Hz, not 2200.
            const float cutoff =
                layer.filter.cutoff * std::pow(layer.filter.cutoffEnd / layer.filter.cutoff, u);
            value = filter.Process(value, cutoff, rate);
        }
        // The envelope comes after the filter, so its fades also silence whatever the filter is
        // still ringing with.
        mix[first + i] += layer.gain * EnvelopeAt(layer.envelope, t, layer.duration) * value;
    }
}

}  // namespace

// --- rendering

float SoundRecipe::Length() const {
    float end = 0.0f;
    for (const SoundLayer& l : layers) end = std::max(end, l.start + l.duration);
    return end;
}

// Mixes in floats without a ceiling and scales once at the end, so gains count only relative to
// each other: doubling all of them gives the same clip.
std::vector<std::int16_t> SoundRecipe::Render() const {
    const auto count = static_cast<std::size_t>(std::lround(Length() * static_cast<float>(sampleRate)));
    std::vector<float> mix(count, 0.0f);
    for (const SoundLayer& layer : layers) RenderLayer(layer, sampleRate, mix);

    float loudest = 0.0f;
    for (float v : mix) loudest = std::max(loudest, std::abs(v));
    // If the mix peaks at 2.0 and `peak` is 0.8, the scale is 0.4 and the loudest sample becomes
    // 0.8 * 32767, rounded to 26214. A silent mix takes 0 to avoid dividing by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return samples;
}

// --- reading

bool SoundRecipe::FromJson(const json& data, SoundRecipe& out, std::string& error) {
    // Fields left out keep what `out` already holds, so pass a fresh recipe to get the defaults.
    // The sample rate is settled before the layers, whose limits depend on it.
    ObjectReader r(data, "", error);
    if (!r.IsObject() || !r.OnlyKeys({"about", "peak", "sampleRate", "layers"})) return false;
    long long rate = out.sampleRate;
    if (!r.Integer("sampleRate", rate, 8000, 96000)) return false;
    out.sampleRate = static_cast<int>(rate);
    if (!r.Real("peak", out.peak, 0.0, 1.0)) return false;
    if (out.peak <= 0.0f) return r.Fail(r.PathOf("peak"), "must be more than 0");
    // Checked for type only; the text is not kept in the recipe.
    if (r.Has("about") && !r.At("about").is_string()) return r.Fail(r.PathOf("about"), "expected a text");
    if (!r.Has("layers")) return r.Fail(r.PathOf("layers"), "missing");
    const json& layers = r.At("layers");
    if (!layers.is_array() || layers.empty() || layers.size() > kMaxLayers)
        return r.Fail(r.PathOf("layers"), "expected a list of 1 to " + std::to_string(kMaxLayers) + " layers");
    out.layers.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SoundLayer layer;
        // Numbering from the layer's position gives noise layers without a seed different noise,
        // so two of them do not simply double each other. Reordering such layers therefore changes
        // their sound.
        layer.seed = static_cast<std::uint32_t>(i + 1);
        if (!ReadLayer(layers[i], "/layers/" + std::to_string(i), out.sampleRate, layer, error)) return false;
        out.layers.push_back(std::move(layer));
    }
    // Checked once all layers are in, as the limit is on their sum. One 10 s saw at 20 Hz and
    // 44100 Hz takes 441000 * (64 + 2), about 29 million steps, and is refused; a plain sine of
    // that length takes 1.3 million.
    if (const double work = out.RenderWork(); work > kMaxRenderWork)
        return r.Fail(r.PathOf("layers"), "the layers take " + Number(std::round(work / 1e6)) +
                                               " million wave steps to render, more than the " +
                                               Number(kMaxRenderWork / 1e6) +
                                               " million a short clip may take (fewer, shorter or simpler layers)");
    return true;
}

// An estimate made without rendering. A sweep is charged throughout at its lowest pitch, where the
// most harmonics fit, and a sine for all its partials, even those Tone() would leave out.
double SoundRecipe::RenderWork() const {
    double work = 0.0;
    const double nyquist = sampleRate * 0.5;
    for (const SoundLayer& l : layers) {
        const double samples = static_cast<double>(l.duration) * sampleRate;
        // The floor of 1 Hz guards the division below for recipes built in code, which have not
        // passed the reader's limits.
        const double lowest = std::max(1.0f, std::min(l.frequency, l.frequencyEnd));
        const double harmonics = std::min<double>(kMaxHarmonics, std::max(1.0, nyquist / lowest));
        double perSample = 1.0;
        switch (l.wave) {
            case SoundWave::Sine: perSample = static_cast<double>(l.partials.size()); break;
            case SoundWave::Saw: perSample = harmonics; break;
            case SoundWave::Square:
            // Only odd harmonics are summed, so half of them, rounded up.
            case SoundWave::Triangle: perSample = std::ceil(harmonics / 2.0); break;
            case SoundWave::Noise: perSample = 1.0; break;
        }
        // Every sample also takes its envelope and sweep, and a filter its own steps.
        work += samples * (perSample + 2.0 + (l.filter.type == SoundFilterType::None ? 0.0 : 2.0));
    }
    return work;
}

// Tests kind and size before reading, so a folder or an oversized file is reported without
// allocating memory for it. Parse and recipe faults then get the file name put in front of their
// JSON path.
bool SoundRecipe::LoadFile(const std::filesystem::path& file, SoundRecipe& out, std::string& error) {
    const std::string name = file.generic_string();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        error = name + ": /: is a folder, not a sound recipe file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = name + ": /: " + (std::filesystem::exists(status) ? "is not a plain file" : "missing file");
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        error = name + ": /: " +
                (ec ? "cannot be examined: " + ec.message()
                    : "is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                          " any sound recipe needs");
        return false;
    }
    // Binary mode keeps line endings untranslated, so the bytes read can be compared with the size
    // on disk. A file that shrank in between is reported as unreadable.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in || static_cast<std::size_t>(in.gcount()) != text.size()) {
        error = name + ": /: cannot be read";
        return false;
    }
    json data;
    JsonFault fault;
    if (!ParseJsonText(text, data, fault)) {
        error = name + ": " + fault.path + ": " + fault.problem;
        return false;
    }
    out.name = file.stem().string();
    std::string what;
    if (!FromJson(data, out, what)) {
        error = name + ": " + what;
        return false;
    }
    return true;
}

// Appends to `out` and `errors` without clearing them. A folder that cannot be listed adds one
// error and loads nothing, even if some names were already found.
bool SoundRecipe::LoadFolder(const std::filesystem::path& folder, std::vector<SoundRecipe>& out,
                             std::vector<std::string>& errors) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        errors.push_back(folder.generic_string() + ": /: cannot list the sound recipes: " + ec.message());
        return false;
    }
    // Directory iteration has no set order; sorting makes the order of recipes and errors
    // repeatable.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& file : files) {
        // A new recipe for each file, so fields that one file sets cannot carry over as defaults
        // for the next.
        SoundRecipe recipe;
        std::string error;
        if (SoundRecipe::LoadFile(file, recipe, error)) {
            out.push_back(std::move(recipe));
        } else {
            errors.push_back(error);
            ok = false;
        }
    }
    return ok;
}
