// OpenALBackend: the sound device through OpenAL: one buffer per clip and a
// fixed pool of sources as voices, all heard as plain stereo-centred sounds
// (no 3D placement). Pitch reaches 16 and beyond: the device resamples.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

struct OpenALLibrary;

class OpenALBackend : public AudioBackend {
public:
    /// Opens the default device (or the one named), loading OpenAL first;
    /// nullptr with `error` set when OpenAL cannot be loaded, or there is no
    /// device, or it cannot be set up.
    static std::unique_ptr<OpenALBackend> Open(std::string& error, const char* deviceName = nullptr);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    // --- the device's buffer
    /// OpenAL Soft reads its configuration once, as the first device opens;
    /// its defaults mix 3 periods of 1024 frames ahead (70 ms at 44.1 kHz).
    /// Unless the player configured OpenAL Soft (ALSOFT_CONF, ~/.alsoftrc,
    /// or alsoft.conf in the user's config folder), this points it at the
    /// game's own `shippedConfig` (ALSOFT_CONF). Call before the first Open.
    /// Says what it did, for the log.
    static std::string ApplyDeviceConfig(const std::filesystem::path& shippedConfig);
    struct DeviceBuffer {
        int frequency = 0;            // Hz
        int periodFrames = 0;         // frames mixed at a time: ALC_FREQUENCY / ALC_REFRESH
        double latencySeconds = 0.0;  // sound queued ahead of the speaker (ALC_DEVICE_LATENCY_SOFT), 0 if unknown
    };
    /// The buffer as the device reports it.
    DeviceBuffer QueryBuffer() const;

    const char* Name() const override { return "openal"; }
    /// The name the device reports.
    const std::string& DeviceName() const { return m_deviceName; }

    bool Upload(AudioClip& clip) override;
    void Release(AudioClip& clip) override;

    VoiceId Play(const AudioClip& clip, const AudioSource* source, float pitch, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterGain(float gain) override;

private:
    OpenALBackend() = default;
    struct Voice {
        unsigned source = 0;  // ALuint
        std::uint32_t generation = 0;
        std::uint64_t order = 0;
    };
    /// The AL source of a live id, or 0.
    unsigned SourceOf(VoiceId voice) const;
    bool Busy(const Voice& v) const;

    const OpenALLibrary* m_al = nullptr;  // loaded as the device opened
    void* m_device = nullptr;   // ALCdevice*
    void* m_context = nullptr;  // ALCcontext*
    std::string m_deviceName;
    std::array<Voice, kVoices> m_voices{};
    std::uint64_t m_started = 0;
};
