// Audio: the sound service and its choice of device.
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <cstdio>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/DiskCache.h"
#include "platform/core/FileStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// --- lifetime

std::unique_ptr<Audio> Audio::Open(Log& log, const char* deviceName, const std::filesystem::path& deviceConfig) {
    if (!deviceConfig.empty()) log.Info("audio: device settings from " + OpenALBackend::ApplyDeviceConfig(deviceConfig));
    std::string error;
    if (auto device = OpenALBackend::Open(error, deviceName)) {
        const OpenALBackend::DeviceBuffer buffer = device->QueryBuffer();
        char figures[128];
        std::snprintf(figures, sizeof figures, "%d-frame periods at %d Hz, %.1f ms queued ahead", buffer.periodFrames,
                      buffer.frequency, buffer.latencySeconds * 1e3);
        log.Info("audio: playing on \"" + device->DeviceName() + "\", " + figures);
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
    // The silent backend only times its voices: nobody will hear the clip, so
    // it gets its length in silence and the synthesis (the costly part) is skipped.
    if (m_recorder) {
        const auto count = static_cast<std::size_t>(std::lround(recipe.Length() * static_cast<float>(recipe.sampleRate)));
        return AddClip(std::make_unique<AudioClip>(recipe.name, std::vector<std::int16_t>(count), recipe.sampleRate));
    }
    return AddClip(std::make_unique<AudioClip>(recipe.name, recipe.Render(), recipe.sampleRate));
}

namespace {
// Synthesised clips in the disk cache, keyed by every recipe file of the
// folder: per clip its name, its sample count, then its samples.
constexpr std::string_view SOUND_CACHE_KIND = "sounds";
constexpr std::size_t MAX_RECIPE_BYTES_HASHED = 4u << 20;  // larger recipes are refused by their loader anyway

std::uint64_t RecipesKey(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::uint64_t key = disk_cache::Hash("sounds v1", disk_cache::ProgramStamp());
    for (const auto& file : files) {
        // Through the one file reader: a FIFO among the recipes is not waited on (the recipe loader refuses it).
        std::vector<std::uint8_t> bytes;
        try {
            bytes = ReadWholeFile(file, MAX_RECIPE_BYTES_HASHED);
        } catch (const std::exception&) {
        }
        key = disk_cache::Hash(bytes, disk_cache::Hash(file.filename().string(), key));
    }
    return key;
}

template <typename T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

/// The cached samples of each recipe, in order; false when the bytes do not match the recipes.
bool ReadCachedSounds(std::span<const std::uint8_t> bytes, const std::vector<SoundRecipe>& recipes,
                      std::vector<std::vector<std::int16_t>>& out) {
    std::size_t at = 0;
    auto take = [&](void* into, std::size_t size) {
        if (bytes.size() - at < size) return false;
        std::memcpy(into, bytes.data() + at, size);
        at += size;
        return true;
    };
    for (const SoundRecipe& recipe : recipes) {
        std::uint32_t nameLength = 0;
        std::uint64_t count = 0;
        if (!take(&nameLength, sizeof nameLength) || nameLength != recipe.name.size()) return false;
        std::string name(nameLength, '\0');
        if (!take(name.data(), nameLength) || name != recipe.name || !take(&count, sizeof count) ||
            count > bytes.size())
            return false;
        std::vector<std::int16_t>& samples = out.emplace_back(static_cast<std::size_t>(count));
        if (!take(samples.data(), samples.size() * sizeof(std::int16_t))) return false;
    }
    return at == bytes.size();
}
}  // namespace

bool Audio::LoadClips(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::vector<SoundRecipe> recipes;
    const bool ok = SoundRecipe::LoadFolder(folder, recipes, errors);
    if (m_recorder) {  // silent: nothing to synthesise (see AddClip)
        for (const SoundRecipe& recipe : recipes) AddClip(recipe);
        return ok;
    }
    // Synthesis is slow and only the recipes decide it: made once, then kept on disk.
    const std::uint64_t key = RecipesKey(folder);
    std::vector<std::vector<std::int16_t>> samples;
    const auto cached = disk_cache::Read(SOUND_CACHE_KIND, key);
    if (!cached || !ReadCachedSounds(*cached, recipes, samples)) {
        samples.clear();
        std::vector<std::uint8_t> bytes;
        for (const SoundRecipe& recipe : recipes) {
            samples.push_back(recipe.Render());
            Put(bytes, static_cast<std::uint32_t>(recipe.name.size()));
            bytes.insert(bytes.end(), recipe.name.begin(), recipe.name.end());
            Put(bytes, static_cast<std::uint64_t>(samples.back().size()));
            const auto* raw = reinterpret_cast<const std::uint8_t*>(samples.back().data());
            bytes.insert(bytes.end(), raw, raw + samples.back().size() * sizeof(std::int16_t));
        }
        if (ok) disk_cache::Write(SOUND_CACHE_KIND, key, bytes);
    }
    for (std::size_t i = 0; i < recipes.size(); ++i)
        AddClip(std::make_unique<AudioClip>(recipes[i].name, std::move(samples[i]), recipes[i].sampleRate));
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
