// AudioClipCache: per clip its name, its sample count, then its samples.
#include "platform/audio/AudioClipCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/core/DiskCache.h"
#include "platform/core/FileStore.h"

namespace audio_clip_cache {
namespace {
constexpr std::string_view KIND = "sounds";
constexpr std::string_view LENGTHS_KIND = "sound-lengths";
constexpr std::size_t MAX_RECIPE_BYTES_HASHED = 4u << 20;  // larger recipes are refused by their loader anyway

/// Every recipe file of the folder, names and bytes, from `seed`.
std::uint64_t RecipesKey(const std::filesystem::path& folder, std::uint64_t seed) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::uint64_t key = disk_cache::Hash("sounds v1", seed);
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
/// Kept samples are of this very program; shipped ones of the recipes alone.
std::uint64_t KeptKey(const std::filesystem::path& folder) { return RecipesKey(folder, disk_cache::ProgramStamp()); }
std::uint64_t ShippedKey(const std::filesystem::path& folder) {
    return RecipesKey(folder, disk_cache::Hash("shipped sounds"));
}

/// A kept entry's bytes read front to back: Take copies the next `size`
/// bytes out, or takes nothing and fails when fewer are left.
struct EntryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    std::size_t Left() const { return bytes.size() - at; }
    bool Take(void* into, std::size_t size) {
        if (Left() < size) return false;
        std::memcpy(into, bytes.data() + at, size);
        at += size;
        return true;
    }
};

template <typename T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// Shipped clips go over a phone's network, so their samples are stored in a
// form that compresses well: each as its difference from the straight line
// through the two before it, the low bytes of a clip first, then its high
// bytes (a smooth sound's differences are small: the high bytes are nearly
// all 0 or 255). Kept clips are stored plain.
enum class Form { Plain, Predicted };

void Predict(std::span<const std::int16_t> samples, std::uint8_t* out) {
    const std::size_t n = samples.size();
    std::int32_t before = 0, beforeThat = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto residual = static_cast<std::uint16_t>(samples[i] - (2 * before - beforeThat));
        out[i] = static_cast<std::uint8_t>(residual & 0xFF);
        out[n + i] = static_cast<std::uint8_t>(residual >> 8);
        beforeThat = before;
        before = samples[i];
    }
}

void Unpredict(const std::uint8_t* in, std::span<std::int16_t> samples) {
    const std::size_t n = samples.size();
    std::int32_t before = 0, beforeThat = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto residual = static_cast<std::uint16_t>(in[i] | (in[n + i] << 8));
        // The residual was taken modulo 2^16: so is the sample.
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(residual + (2 * before - beforeThat)));
        beforeThat = before;
        before = samples[i];
    }
}

/// The samples of each recipe, in order; false when the bytes do not match the recipes.
bool Read(std::span<const std::uint8_t> bytes, const std::vector<SoundRecipe>& recipes, Form form,
          std::vector<std::vector<std::int16_t>>& out) {
    out.clear();
    EntryReader in{bytes};
    for (const SoundRecipe& recipe : recipes) {
        std::uint32_t nameLength = 0;
        std::uint64_t count = 0;
        if (!in.Take(&nameLength, sizeof nameLength) || nameLength != recipe.name.size()) return false;
        std::string name(nameLength, '\0');
        if (!in.Take(name.data(), nameLength) || name != recipe.name || !in.Take(&count, sizeof count) ||
            count > bytes.size())
            return false;
        std::vector<std::int16_t>& samples = out.emplace_back(static_cast<std::size_t>(count));
        if (form == Form::Plain) {
            if (!in.Take(samples.data(), samples.size() * sizeof(std::int16_t))) return false;
            continue;
        }
        const std::size_t size = samples.size() * sizeof(std::int16_t);
        if (in.Left() < size) return false;
        Unpredict(bytes.data() + in.at, samples);
        in.at += size;
    }
    return in.Left() == 0;
}

std::vector<std::uint8_t> Synthesise(const std::vector<SoundRecipe>& recipes, Form form,
                                     std::vector<std::vector<std::int16_t>>& out) {
    out.clear();
    std::vector<std::uint8_t> bytes;
    for (const SoundRecipe& recipe : recipes) {
        out.push_back(recipe.Render());
        const std::vector<std::int16_t>& samples = out.back();
        Put(bytes, static_cast<std::uint32_t>(recipe.name.size()));
        bytes.insert(bytes.end(), recipe.name.begin(), recipe.name.end());
        Put(bytes, static_cast<std::uint64_t>(samples.size()));
        const std::size_t at = bytes.size();
        bytes.resize(at + samples.size() * sizeof(std::int16_t));
        if (form == Form::Plain) std::memcpy(bytes.data() + at, samples.data(), samples.size() * sizeof(std::int16_t));
        else Predict(samples, bytes.data() + at);
    }
    return bytes;
}
}  // namespace

std::filesystem::path ShippedSamplesComing() {
    const std::filesystem::path folder = disk_cache::ShippedFolder();
    if (folder.empty()) return {};
    std::filesystem::path marker = disk_cache::ShippedFile(folder, KIND);
    marker += ".coming";
    std::error_code error;
    return std::filesystem::exists(marker, error) ? marker : std::filesystem::path();
}

Samples Make(const std::filesystem::path& folder, const std::vector<SoundRecipe>& recipes, bool keep) {
    Samples made;
    std::string problem;
    if (auto shipped = disk_cache::ReadShipped(KIND, ShippedKey(folder), problem)) {
        if (Read(*shipped, recipes, Form::Predicted, made.clips)) {
            made.source = Source::Shipped;
            return made;
        }
        problem = disk_cache::ShippedFile(disk_cache::ShippedFolder(), KIND).string() +
                  ": its clips do not match the recipes";
    }
    if (!problem.empty())
        made.warning = problem + "; the sounds of " + folder.string() + " are synthesised instead";
    const std::uint64_t key = KeptKey(folder);
    if (auto kept = disk_cache::Read(KIND, key); kept && Read(*kept, recipes, Form::Plain, made.clips)) {
        made.source = Source::Kept;
        return made;
    }
    const std::vector<std::uint8_t> bytes = Synthesise(recipes, Form::Plain, made.clips);
    if (keep) disk_cache::Write(KIND, key, bytes);
    return made;
}

Length LengthOf(const SoundRecipe& recipe) {
    return {recipe.name, static_cast<std::size_t>(std::lround(recipe.Length() * static_cast<float>(recipe.sampleRate))),
            recipe.sampleRate};
}

namespace {
std::uint64_t LengthsKey(const std::filesystem::path& folder) {
    return RecipesKey(folder, disk_cache::Hash("sound lengths v1", disk_cache::ProgramStamp()));
}

/// Per clip its name's length, its name, its sample count, its sample rate; false when the bytes hold anything else.
bool ReadLengths(std::span<const std::uint8_t> bytes, std::vector<Length>& out) {
    EntryReader in{bytes};
    while (in.Left() > 0) {
        std::uint32_t nameLength = 0;
        std::uint64_t frames = 0;
        std::int32_t rate = 0;
        if (!in.Take(&nameLength, sizeof nameLength) || nameLength > in.Left()) return false;
        Length& length = out.emplace_back();
        length.name.resize(nameLength);
        if (!in.Take(length.name.data(), nameLength) || !in.Take(&frames, sizeof frames) || !in.Take(&rate, sizeof rate))
            return false;
        // What a recipe may ask for (see SoundRecipe): never more than its longest clip at its highest rate.
        if (rate < 8000 || rate > 96000 || frames > static_cast<std::uint64_t>(SoundRecipe::kMaxSeconds * 96000.0f) + 1)
            return false;
        length.frames = static_cast<std::size_t>(frames);
        length.sampleRate = rate;
    }
    return true;
}
}  // namespace

std::optional<std::vector<Length>> KeptLengths(const std::filesystem::path& folder, std::string& warning,
                                               std::string& note) {
    const std::uint64_t key = LengthsKey(folder);
    disk_cache::Refusal refusal;
    if (auto kept = disk_cache::Read(LENGTHS_KIND, key, refusal)) {
        std::vector<Length> lengths;
        if (ReadLengths(*kept, lengths)) return lengths;
        refusal = {disk_cache::Refusal::Damaged,
                   disk_cache::EntryFile(LENGTHS_KIND, key).string() + ": does not hold the clips' lengths"};
    }
    if (refusal.what == disk_cache::Refusal::Damaged) warning = refusal.problem + "; the recipes are read instead";
    else if (refusal.what == disk_cache::Refusal::Stale) note = refusal.problem + "; the recipes are read instead";
    return std::nullopt;
}

void KeepLengths(const std::filesystem::path& folder, const std::vector<Length>& lengths) {
    std::vector<std::uint8_t> bytes;
    for (const Length& length : lengths) {
        Put(bytes, static_cast<std::uint32_t>(length.name.size()));
        bytes.insert(bytes.end(), length.name.begin(), length.name.end());
        Put(bytes, static_cast<std::uint64_t>(length.frames));
        Put(bytes, static_cast<std::int32_t>(length.sampleRate));
    }
    disk_cache::Write(LENGTHS_KIND, LengthsKey(folder), bytes);
}

bool WriteShipped(const std::filesystem::path& recipesFolder, const std::filesystem::path& folder, std::string& error) {
    std::vector<SoundRecipe> recipes;
    std::vector<std::string> errors;
    if (!SoundRecipe::LoadFolder(recipesFolder, recipes, errors)) {
        error = errors.empty() ? recipesFolder.string() + ": the recipes could not be read" : errors.front();
        return false;
    }
    std::vector<std::vector<std::int16_t>> clips;
    return disk_cache::WriteEntry(disk_cache::ShippedFile(folder, KIND), ShippedKey(recipesFolder),
                                  Synthesise(recipes, Form::Predicted, clips), error);
}
}  // namespace audio_clip_cache
