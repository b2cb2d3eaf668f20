// AudioClipCache: the synthesised samples of a folder of sound recipes, made
// once and then taken ready: shipped with the game where it was built with
// them (the web build ships them in its data), else kept in the disk cache
// (see DiskCache.h), else synthesised and kept. Both are keyed by every
// recipe file of the folder, so an edited recipe is synthesised afresh.
#pragma once

#include <cstdint>
#include <filesystem>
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

/// The samples of `recipes`, read from `folder`; `keep` says whether
/// synthesised ones may be kept (not when some recipe files were refused).
Samples Make(const std::filesystem::path& folder, const std::vector<SoundRecipe>& recipes, bool keep);

/// Synthesises the recipes of `recipesFolder` and writes them as the shipped
/// entry into `folder` (at build time); false with what is wrong in `error`.
bool WriteShipped(const std::filesystem::path& recipesFolder, const std::filesystem::path& folder, std::string& error);
}  // namespace audio_clip_cache
