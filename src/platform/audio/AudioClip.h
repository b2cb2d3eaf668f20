// AudioClip: one mono sound held in memory, ready for the sound device.
// Clips are owned by the Audio service (see Audio::AddClip); everyone else
// holds plain pointers, valid as long as the service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
public:
    /// `sampleRate` in Hz, > 0; the samples are 16-bit mono.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    const std::vector<std::int16_t>& Samples() const { return m_samples; }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(m_samples.size()) / static_cast<float>(m_sampleRate); }

    /// The backend's handle for the uploaded samples; 0 until uploaded.
    std::uint32_t BackendBuffer() const { return m_buffer; }
    void SetBackendBuffer(std::uint32_t buffer) { m_buffer = buffer; }

private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
    int m_sampleRate;
    std::uint32_t m_buffer = 0;
};
