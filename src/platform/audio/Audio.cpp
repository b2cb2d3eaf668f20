// Audio: the sound service and its choice of device.
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <cstdio>

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/FileStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// --- lifetime

namespace {
/// The OpenAL device, or the null backend (with one warning) when none opens.
std::unique_ptr<AudioBackend> OpenBackend(Log& log, const char* deviceName, const std::filesystem::path& deviceConfig) {
    if (!deviceConfig.empty()) log.Info("audio: device settings from " + OpenALBackend::ApplyDeviceConfig(deviceConfig));
    std::string error;
    if (auto device = OpenALBackend::Open(error, deviceName)) {
        const OpenALBackend::DeviceBuffer buffer = device->QueryBuffer();
        char figures[128];
        std::snprintf(figures, sizeof figures, "%d-frame periods at %d Hz, %.1f ms queued ahead", buffer.periodFrames,
                      buffer.frequency, buffer.latencySeconds * 1e3);
        log.Info("audio: playing on \"" + device->DeviceName() + "\", " + figures);
        return device;
    }
    log.Warning("audio: " + error + "; the game goes on without sound");
    return std::make_unique<NullAudioBackend>();
}
}  // namespace

std::unique_ptr<Audio> Audio::Open(Log& log, const char* deviceName, const std::filesystem::path& deviceConfig) {
    return std::make_unique<Audio>(OpenBackend(log, deviceName, deviceConfig), &log);
}

std::unique_ptr<Audio> Audio::CreateNull(Log* log) {
    return std::make_unique<Audio>(std::make_unique<NullAudioBackend>(), log);
}

std::unique_ptr<Audio> Audio::CreateAwaitingDevice(Log& log) {
    auto audio = CreateNull(&log);
    audio->m_awaitingDevice = true;
    return audio;
}

void Audio::OpenDevice(const char* deviceName, const std::filesystem::path& deviceConfig) {
    if (!m_awaitingDevice) return;
    m_awaitingDevice = false;
    std::unique_ptr<AudioBackend> device = OpenBackend(*m_log, deviceName, deviceConfig);
    // The silent backend's voices end with it; the clips go to the device.
    for (auto& clip : m_clips) m_backend->Release(*clip);
    m_backend = std::move(device);
    m_recorder = dynamic_cast<NullAudioBackend*>(m_backend.get());
    m_backend->SetMasterGain(m_masterVolume);
    m_uploaded = 0;
    m_toUpload = m_clips.size();
}

bool Audio::UploadNextClip() {
    if (m_uploaded == m_toUpload) return false;
    if (!TakeLateSamples()) {
        m_uploadOnFrames = true;
        return false;
    }
    AudioClip& clip = *m_clips[m_uploaded++];
    if (!m_backend->Upload(clip) && m_log)
        m_log->Warning("audio: the sound device refused the clip \"" + clip.Name() + "\"; it stays silent");
    return m_uploaded < m_toUpload;
}

struct Audio::LateSamples {
    std::filesystem::path folder;
    std::vector<SoundRecipe> recipes;
    bool keep = false;
    std::size_t firstClip = 0;
    std::filesystem::path coming;  // the marker that says they are on their way
};

bool Audio::TakeLateSamples() {
    if (!m_late) return true;
    std::error_code error;
    if (std::filesystem::exists(m_late->coming, error)) return false;
    // Awaited only before the clips go to the device (the silent backend holds them as lengths).
    const std::unique_ptr<LateSamples> late = std::move(m_late);
    audio_clip_cache::Samples samples = MakeSamples(late->folder, late->recipes, late->keep);
    for (std::size_t i = 0; i < late->recipes.size(); ++i)
        m_clips[late->firstClip + i]->TakeSamples(std::move(samples.clips[i]));
    return true;
}

Audio::Audio(std::unique_ptr<AudioBackend> backend, Log* log)
    : m_backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()), m_log(log) {
    m_recorder = dynamic_cast<NullAudioBackend*>(m_backend.get());
}

Audio::~Audio() {
    m_life.reset();
    for (auto& clip : m_clips) m_backend->Release(*clip);
    m_clips.clear();
    m_backend.reset();
}

// --- clips

AudioClip& Audio::AddClip(std::unique_ptr<AudioClip> clip) {
    if (!m_backend->Upload(*clip) && m_log)
        m_log->Warning("audio: the sound device refused the clip \"" + clip->Name() + "\"; it stays silent");
    m_clips.push_back(std::move(clip));
    return *m_clips.back();
}

AudioClip& Audio::AddClip(const SoundRecipe& recipe) {
    // The silent backend only times its voices: nobody will hear the clip, so
    // it gets its length alone and the synthesis (the costly part) is skipped.
    if (m_recorder && !m_awaitingDevice) {
        audio_clip_cache::Length length = audio_clip_cache::LengthOf(recipe);
        return AddClip(AudioClip::Silent(std::move(length.name), length.frames, length.sampleRate));
    }
    return AddClip(std::make_unique<AudioClip>(recipe.name, recipe.Render(), recipe.sampleRate));
}

bool Audio::LoadClips(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    if (m_recorder && !m_awaitingDevice) return LoadSilentClips(folder, errors);
    std::vector<SoundRecipe> recipes;
    const bool ok = SoundRecipe::LoadFolder(folder, recipes, errors);
    if (std::filesystem::path coming = audio_clip_cache::ShippedSamplesComing(); m_awaitingDevice && !coming.empty()) {
        // Until the device opens the clips are only timed, and their lengths
        // do: their samples (the most of a page's data) come meanwhile.
        const std::size_t firstClip = m_clips.size();
        for (const SoundRecipe& recipe : recipes) {
            audio_clip_cache::Length length = audio_clip_cache::LengthOf(recipe);
            AddClip(AudioClip::Silent(std::move(length.name), length.frames, length.sampleRate));
        }
        m_late.reset(new LateSamples{folder, std::move(recipes), ok, firstClip, std::move(coming)});
        return ok;
    }
    audio_clip_cache::Samples samples = MakeSamples(folder, recipes, ok);
    for (std::size_t i = 0; i < recipes.size(); ++i)
        AddClip(std::make_unique<AudioClip>(recipes[i].name, std::move(samples.clips[i]), recipes[i].sampleRate));
    return ok;
}

audio_clip_cache::Samples Audio::MakeSamples(const std::filesystem::path& folder, const std::vector<SoundRecipe>& recipes,
                                             bool keep) {
    // Synthesis is slow and only the recipes decide it: shipped or made once, then kept on disk.
    audio_clip_cache::Samples samples = audio_clip_cache::Make(folder, recipes, keep);
    if (m_log) {
        if (!samples.warning.empty()) m_log->Warning("audio: " + samples.warning);
        // Said, so that a start-up that should have taken them ready-made can be checked.
        if (samples.source == audio_clip_cache::Source::Synthesised)
            m_log->Info("audio: synthesised " + std::to_string(recipes.size()) + " clips from " + folder.string());
    }
    return samples;
}

bool Audio::LoadSilentClips(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    // Nothing to synthesise (see AddClip), and only the lengths wanted: those
    // this program kept for these very recipes are taken without reading one.
    std::string warning, note;
    if (auto lengths = audio_clip_cache::KeptLengths(folder, warning, note)) {
        for (audio_clip_cache::Length& length : *lengths)
            AddClip(AudioClip::Silent(std::move(length.name), length.frames, length.sampleRate));
        return true;
    }
    if (m_log && !warning.empty()) m_log->Warning("audio: " + warning);
    if (m_log && !note.empty()) m_log->Info("audio: " + note);
    std::vector<SoundRecipe> recipes;
    const bool ok = SoundRecipe::LoadFolder(folder, recipes, errors);
    std::vector<audio_clip_cache::Length> lengths;
    for (const SoundRecipe& recipe : recipes) {
        AddClip(recipe);
        lengths.push_back(audio_clip_cache::LengthOf(recipe));
    }
    if (ok) audio_clip_cache::KeepLengths(folder, lengths);
    return ok;
}

const AudioClip* Audio::FindClip(std::string_view name) const {
    for (auto clip = m_clips.rbegin(); clip != m_clips.rend(); ++clip)
        if ((*clip)->Name() == name) return clip->get();
    return nullptr;
}

// --- everything at once

void Audio::SetMasterVolume(float volume) {
    m_masterVolume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
    m_backend->SetMasterGain(m_masterVolume);
}

void Audio::EndFrame(Scene& scene) {
    if (m_uploadOnFrames && TakeLateSamples()) m_uploadOnFrames = UploadNextClip();
    m_backend->Advance(scene.GetEngine().clock.UnscaledDeltaTime());
}
