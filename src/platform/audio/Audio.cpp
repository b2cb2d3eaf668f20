// Audio: the sound service and its choice of device.
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// --- lifetime

std::unique_ptr<Audio> Audio::Open(Log& log, const char* deviceName) {
    std::string error;
    if (auto device = OpenALBackend::Open(error, deviceName)) {
        log.Info("audio: playing on \"" + device->DeviceName() + "\"");
        return std::make_unique<Audio>(std::move(device), &log);
    }
    log.Warning("audio: " + error + "; the game goes on without sound");
    return CreateNull(&log);
}

std::unique_ptr<Audio> Audio::CreateNull(Log* log) {
    return std::make_unique<Audio>(std::make_unique<NullAudioBackend>(), log);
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
    return AddClip(std::make_unique<AudioClip>(recipe.name, recipe.Render(), recipe.sampleRate));
}

bool Audio::LoadClips(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::vector<SoundRecipe> recipes;
    const bool ok = SoundRecipe::LoadFolder(folder, recipes, errors);
    for (const SoundRecipe& recipe : recipes) AddClip(recipe);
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
    m_backend->Advance(scene.GetEngine().clock.UnscaledDeltaTime());
}
