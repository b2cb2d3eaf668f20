// SoundRecipe: how to synthesise one short sound clip from tones, sweeps and
// noise, read from a designer's JSON file. Rendering it gives the PCM samples
// that an AudioClip holds.
//
//     {
//       "peak": 0.8,                       // loudest sample of the mix, 0 < peak <= 1 (default 0.8)
//       "sampleRate": 44100,               // optional, 8000..96000
//       "layers": [{
//         "wave": "sine",                  // sine, triangle, square, saw or noise
//         "start": 0.0,                    // seconds into the clip (default 0)
//         "duration": 0.35,                // seconds, > 0
//         "frequency": 130.81,             // Hz (not for noise)
//         "frequencyEnd": 261.63,          // optional: sweep to this, evenly in pitch
//         "gain": 1.0,                     // relative loudness in the mix (default 1)
//         "partials": [1, 0.3, 0.1],       // optional: amplitudes of harmonics 1, 2, 3, ...
//         "filter": {"type": "lowpass", "cutoff": 400, "cutoffEnd": 4000, "resonance": 0.7},
//         "envelope": {"attack": 0.005, "decay": 0.3, "sustain": 0, "release": 0, "curve": 4}
//       }]
//     }
//
// The envelope rises over `attack`, falls to `sustain` over `decay`, holds,
// and falls to silence over the last `release` seconds of the layer; `curve`
// 0 makes the falls straight, larger values make them die away faster at
// first. Unknown keys are errors, so a misspelt key is caught at load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

enum class SoundWave { Sine, Triangle, Square, Saw, Noise };
enum class SoundFilterType { None, Lowpass, Highpass, Bandpass };

struct SoundEnvelope {
    float attack = 0.005f;   // seconds, >= 0
    float decay = 0.0f;      // seconds, >= 0
    float sustain = 1.0f;    // level held after the decay, 0..1
    float release = 0.005f;  // seconds, >= 0
    float curve = 0.0f;      // steepness of the falls, 0 (straight) .. 20
};

struct SoundFilter {
    SoundFilterType type = SoundFilterType::None;
    float cutoff = 1000.0f;     // Hz, > 0 and below half the sample rate
    float cutoffEnd = 1000.0f;  // Hz at the layer's end (the same as cutoff unless swept)
    float resonance = 0.707f;   // quality factor, 0.1..20
};

struct SoundLayer {
    SoundWave wave = SoundWave::Sine;
    float start = 0.0f;           // seconds
    float duration = 0.1f;        // seconds, > 0
    float frequency = 440.0f;     // Hz
    float frequencyEnd = 440.0f;  // Hz at the layer's end
    float gain = 1.0f;            // >= 0
    std::vector<float> partials{1.0f};
    SoundFilter filter;
    SoundEnvelope envelope;
    std::uint32_t seed = 1;  // noise only: the same seed gives the same noise
};

struct SoundRecipe {
    static constexpr float kMaxSeconds = 10.0f;
    static constexpr std::size_t kMaxLayers = 32;
    /// Wave steps (a partial or harmonic of one sample) a recipe may take to
    /// render: about a fifth of a second of synthesis, ten times the richest shipped clip.
    static constexpr double kMaxRenderWork = 20e6;
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    std::string name;  // the clip's name: the file name without ".json"
    int sampleRate = 44100;
    float peak = 0.8f;
    std::vector<SoundLayer> layers;

    /// Seconds from the clip's start to the end of its last layer.
    float Length() const;
    /// How many wave steps Render() takes: the samples of every layer times
    /// the partials or harmonics it sums (and its filter).
    double RenderWork() const;
    /// The mono samples of the whole clip, normalised so that the loudest
    /// one is `peak`. A recipe that renders to silence gives zeros.
    std::vector<std::int16_t> Render() const;

    /// Reads a recipe. On bad data returns false and sets `error` to
    /// "<json path>: <what is wrong>"; `out` is then unspecified.
    static bool FromJson(const nlohmann::json& data, SoundRecipe& out, std::string& error);
    /// Reads one recipe file; errors read "<file>: <json path>: <what is wrong>"
    /// ("/" for the file as a whole: missing, a folder, too large, not JSON).
    static bool LoadFile(const std::filesystem::path& file, SoundRecipe& out, std::string& error);
    /// Reads every "*.json" file of `folder`, in name order, each named after
    /// its file. Every bad file adds one line to `errors` and is skipped;
    /// returns true when there was none.
    static bool LoadFolder(const std::filesystem::path& folder, std::vector<SoundRecipe>& out,
                           std::vector<std::string>& errors);
};
