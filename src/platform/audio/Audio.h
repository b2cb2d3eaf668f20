// Audio: the sound service. It owns the clips and the sound device (OpenAL,
// or the null backend when there is no device, so the game goes on
// silently), and is reached as engine.Get<Audio>(). Sounds are played
// through AudioSource components. The service should outlive the scene;
// sources whose service has gone fall silent rather than reach for it.
//
// As a frame system it lets the null backend's voices run their course; the
// OpenAL device keeps its own time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/core/FrameSystem.h"

class Log;
class NullAudioBackend;
struct SoundRecipe;

class Audio : public FrameSystem {
public:
    /// OpenAL on the default sound device (or the one named). When none can
    /// be opened, logs one warning and plays silently on the null backend.
    /// `deviceConfig`: the game's OpenAL Soft settings (a short buffer),
    /// applied before the device opens unless the player has their own.
    static std::unique_ptr<Audio> Open(Log& log, const char* deviceName = nullptr,
                                       const std::filesystem::path& deviceConfig = {});
    /// The silent, recording backend (tests, headless runs).
    static std::unique_ptr<Audio> CreateNull(Log* log = nullptr);
    /// Silent until OpenDevice: for a host whose sound device is one long
    /// call (a browser's audio context), opened once the game is showing.
    /// Its clips are made in full meanwhile, for the device to take.
    static std::unique_ptr<Audio> CreateAwaitingDevice(Log& log);
    /// Opens the device as Open does (silent, with one warning, when there is
    /// none). The clips made until now go to it with UploadNextClip, one a
    /// call (each is a copy the browser makes), and are silent until then;
    /// later clips go at once. Call it before anything plays: a sound of the
    /// silent backend does not carry over. Only for an Audio made by
    /// CreateAwaitingDevice; does nothing once the device is open.
    void OpenDevice(const char* deviceName = nullptr, const std::filesystem::path& deviceConfig = {});
    /// Hands the next clip made before OpenDevice to the device; false once
    /// none is left (at once without OpenDevice). While the clips' samples
    /// are still on their way (see LoadClips), false too: the frames hand
    /// the clips over, one a frame, once the samples are in.
    bool UploadNextClip();

    /// `log` (may be nullptr) hears of clips the device refused.
    explicit Audio(std::unique_ptr<AudioBackend> backend, Log* log = nullptr);
    /// Releases every clip, then closes the device.
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioBackend& Backend() { return *m_backend; }
    const char* BackendName() const { return m_backend->Name(); }
    /// The record of what was played when the null backend runs, else nullptr.
    NullAudioBackend* Recorder() { return m_recorder; }

    // --- clips, owned here; pointers stay valid as long as the service
    /// Takes and uploads a clip. A clip the device refuses is kept but plays nothing.
    AudioClip& AddClip(std::unique_ptr<AudioClip> clip);
    /// Renders a recipe into a clip named after it.
    AudioClip& AddClip(const SoundRecipe& recipe);
    /// Reads and renders every recipe of `folder` (see SoundRecipe::LoadFolder);
    /// each bad file adds a line to `errors`. True when all were good.
    /// On the silent backend only the clips' lengths are made, and those kept
    /// for these very recipes are taken without reading them. Awaiting the
    /// device, with the shipped samples still on their way (a page fetches
    /// them after what the first frame needs), the clips get their lengths
    /// now and their samples once those are in, before they go to the device.
    /// Should they never come, they are made from the recipes then.
    bool LoadClips(const std::filesystem::path& folder, std::vector<std::string>& errors);
    /// The clip with this name added last (a reloaded recipe replaces its clip for later
    /// lookups; the old clip stays valid), or nullptr.
    const AudioClip* FindClip(std::string_view name) const;
    std::size_t ClipCount() const { return m_clips.size(); }

    // --- everything at once
    /// 0..1, applied over every source's own volume.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_masterVolume; }

    void EndFrame(Scene& scene) override;

    /// Expires when the service goes (sources check it before each use).
    std::weak_ptr<const Audio*> LifeToken() const { return m_life; }

private:
    bool LoadSilentClips(const std::filesystem::path& folder, std::vector<std::string>& errors);
    /// The samples of `recipes`, from the shipped file or the disk cache, or synthesised (and said so).
    audio_clip_cache::Samples MakeSamples(const std::filesystem::path& folder, const std::vector<SoundRecipe>& recipes,
                                          bool keep);
    /// The late samples into their clips, if they are in (or never coming): true once the clips have them.
    bool TakeLateSamples();
    struct LateSamples;  // clips that await their samples (see LoadClips)

    std::unique_ptr<AudioBackend> m_backend;
    NullAudioBackend* m_recorder = nullptr;
    Log* m_log = nullptr;
    std::vector<std::unique_ptr<AudioClip>> m_clips;
    float m_masterVolume = 1.0f;
    bool m_awaitingDevice = false;  // silent for now: clips are made in full for the device to come
    std::size_t m_uploaded = 0;     // of the clips made before OpenDevice, those on the device
    std::size_t m_toUpload = 0;     // how many clips OpenDevice found
    std::unique_ptr<LateSamples> m_late;
    bool m_uploadOnFrames = false;  // the device waits for late samples: the frames hand the clips over
    std::shared_ptr<const Audio*> m_life = std::make_shared<const Audio*>(this);
};
