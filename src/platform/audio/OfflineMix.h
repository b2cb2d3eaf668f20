// OfflineMix: a few seconds of the game's sound mixed in memory, as the sound
// device would mix it: sources whose pitch applies to every voice they play
// (also to voices already sounding), one-shots layered over each other, and
// the same clip started twice at one instant on one source played once. Used
// to measure the worst stacks the game can produce before a player hears them.
#pragma once

#include <vector>

class OfflineMix {
public:
    /// Output at `sampleRate` Hz, mono.
    explicit OfflineMix(int sampleRate) : m_rate(sampleRate) {}

    /// A new source at pitch 1; returns its index.
    int AddSource();
    /// From `seconds` on, `source` plays everything at `pitch`.
    void SetPitch(int source, float seconds, float pitch);
    /// One-shot of `clip` (mono, -1..1, at `clipRate` Hz; not copied, must outlive Render)
    /// on `source` at `seconds`, scaled by `gain`.
    void Play(int source, float seconds, const std::vector<float>& clip, int clipRate, float gain = 1.0f);

    /// The mix until the last voice ends (linear interpolation between samples).
    std::vector<float> Render() const;

private:
    struct PitchChange {
        float seconds;
        float pitch;
    };
    struct Voice {
        int source;
        float seconds;
        const std::vector<float>* clip;
        int clipRate;
        float gain;
    };
    float PitchAt(int source, float seconds) const;

    int m_rate;
    std::vector<std::vector<PitchChange>> m_pitches;  // per source, in time order
    std::vector<Voice> m_voices;
};
