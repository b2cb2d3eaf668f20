/*
 * Mixes timed one-shots into one mono buffer of floats. AddSource hands out the index that
 * SetPitch and Play take; both only note what happens when, and Render then walks each voice
 * through its clip, asking PitchAt for the pitch at every output sample. Overlapping voices are
 * summed without limiting, so the result can go beyond -1..1.
 */
#include "platform/audio/OfflineMix.h"

#include <algorithm>
#include <cmath>

int OfflineMix::AddSource() {
    m_pitches.push_back({{0.0f, 1.0f}});
    return static_cast<int>(m_pitches.size()) - 1;
}

void OfflineMix::SetPitch(int source, float seconds, float pitch) {
    auto& changes = m_pitches.at(source);
    // Inserting after equal times lets the later call win: pitch 2 and then 3 at one instant plays
    // at 3.
    const auto at = std::upper_bound(changes.begin(), changes.end(), seconds,
                                     [](float s, const PitchChange& c) { return s < c.seconds; });
    changes.insert(at, {seconds, pitch});
}

void OfflineMix::Play(int source, float seconds, const std::vector<float>& clip, int clipRate, float gain) {
    for (const Voice& v : m_voices)
        if (v.source == source && v.clip == &clip && v.seconds == seconds) return;  // once per instant
    m_voices.push_back({source, seconds, &clip, clipRate, gain});
}

float OfflineMix::PitchAt(int source, float seconds) const {
    float pitch = 1.0f;
    for (const PitchChange& c : m_pitches.at(source)) {
        if (c.seconds > seconds) break;
        pitch = c.pitch;
    }
    return pitch;
}

std::vector<float> OfflineMix::Render() const {
    std::vector<float> out;
    for (const Voice& v : m_voices) {
        std::size_t i = static_cast<std::size_t>(std::lround(v.seconds * m_rate));
        double position = 0;  // in clip samples
        const double clipLength = static_cast<double>(v.clip->size());
        // Interpolation reads the sample after p, so the walk stops before the last one; clips of
        // 0 or 1 samples add nothing.
        while (position < clipLength - 1) {
            if (out.size() <= i) out.resize(i + 1, 0.0f);
            const std::size_t p = static_cast<std::size_t>(position);
            const float frac = static_cast<float>(position - double(p));
            out[i] += v.gain * ((*v.clip)[p] * (1 - frac) + (*v.clip)[p + 1] * frac);
            // At pitch 2, a 22050 Hz clip in a 44100 Hz mix moves 2 * 22050 / 44100 = 1 clip
            // sample per output sample.
            position += double(PitchAt(v.source, float(i) / m_rate)) * v.clipRate / m_rate;
            ++i;
        }
    }
    return out;
}
