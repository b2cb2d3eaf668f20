// AudioClip: one mono sound held in memory, ready for the sound device.
// Clips are owned by the Audio service (see Audio::AddClip); everyone else
// holds plain pointers, valid as long as the service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    /// `sampleRate` in Hz, > 0; the samples are 16-bit mono.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    /// A clip of `frameCount` samples of silence that holds none of them: what the
    /// silent backend plays, as it only times its voices.
    static std::unique_ptr<AudioClip> Silent(std::string name, std::size_t frameCount, int sampleRate);
    /// A Silent clip's samples, once they are made or have arrived; its
    /// length becomes theirs. Before the clip is handed to a sound device.
    void TakeSamples(std::vector<std::int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    /// Empty for a Silent clip.
    const std::vector<std::int16_t>& Samples() const { return m_samples; }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(m_frameCount) / static_cast<float>(m_sampleRate); }

    /// The backend's handle for the uploaded samples; 0 until uploaded.
    std::uint32_t BackendBuffer() const { return m_buffer; }
    void SetBackendBuffer(std::uint32_t buffer) { m_buffer = buffer; }

private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
    std::size_t m_frameCount;  // the samples' count, also for a Silent clip
    int m_sampleRate;
    std::uint32_t m_buffer = 0;
};
