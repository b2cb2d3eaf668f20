// AudioClipCache: the synthesised samples of a folder of sound recipes, made
// once and then taken ready: shipped with the game where it was built with
// them (the web build ships them in its data), else kept in the disk cache
// (see DiskCache.h), else synthesised and kept. Both are keyed by every
// recipe file of the folder, so an edited recipe is synthesised afresh.
// A silent run keeps only the clips' lengths, so that it reads no recipe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace audio_clip_cache {
enum class Source { Shipped, Kept, Synthesised };

struct Samples {
    std::vector<std::vector<std::int16_t>> clips;  // one per recipe, in order
    Source source = Source::Synthesised;
    /// A shipped file that was refused, named with what is wrong; empty otherwise.
    std::string warning;
};

/// The marker a host puts beside the shipped samples' file while that file is
/// still on its way (a page fetches it after the files the first frame
/// needs): "FILE.coming". This marker's path while it is there, else empty
/// (no shipped folder, or the file is in or is not coming).
std::filesystem::path ShippedSamplesComing();

/// The samples of `recipes`, read from `folder`; `keep` says whether
/// synthesised ones may be kept (not when some recipe files were refused).
Samples Make(const std::filesystem::path& folder, const std::vector<SoundRecipe>& recipes, bool keep);

/// One clip as the silent backend holds it: its name and length, no samples.
struct Length {
    std::string name;
    std::size_t frames = 0;  // samples at `sampleRate`
    int sampleRate = 0;
};
/// The length of the recipe's clip: what Render would make, without making it.
Length LengthOf(const SoundRecipe& recipe);

/// The lengths kept for the recipes of `folder` by this program, so that a
/// silent run reads no recipe at all; nothing when none are kept for these
/// very files. An entry that is refused is named in `warning` (a stale one,
/// which an edited recipe leaves, in `note`).
std::optional<std::vector<Length>> KeptLengths(const std::filesystem::path& folder, std::string& warning,
                                               std::string& note);
/// Keeps `lengths` for the recipes of `folder` (only lengths of recipes that all loaded).
void KeepLengths(const std::filesystem::path& folder, const std::vector<Length>& lengths);

/// Synthesises the recipes of `recipesFolder` and writes them as the shipped
/// entry into `folder` (at build time); false with what is wrong in `error`.
bool WriteShipped(const std::filesystem::path& recipesFolder, const std::filesystem::path& folder, std::string& error);
}  // namespace audio_clip_cache
