// AssetCache: the designer data as the loaders leave it, kept in the disk
// cache (see DiskCache.h) in a compact binary form, so that a start-up whose
// data files this very program has read and checked before takes the result
// in one pass (see AssetForm.h) instead of parsing and checking them again.
//
// One entry per part (levels, tuning, look), keyed by the names and bytes of
// the part's files and by the program's build: an edited file or a rebuilt
// program reads the JSON afresh and keeps the new result. Only data that
// loaded without a single problem is kept, so bad data is always read, and
// named, from its files. An entry that is damaged, or that does not hold
// exactly one part of this program's form, is refused whole (and named in the
// log), then made again from the files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/assets/GameAssets.h"

class Log;

namespace asset_cache {
/// The key of `part`'s files under `assetsDir` (their names and bytes) and of
/// this program; nothing when one of them cannot be read (the loader then
/// reports it, and nothing is kept).
std::optional<std::uint64_t> KeyOf(AssetPart part, const std::filesystem::path& assetsDir);
}  // namespace asset_cache

/// As LoadGameAssetPart, but taken from the disk cache when it holds this
/// part for these very files and this program, and kept there when it was
/// read from the files without a problem. A refused entry is a warning in
/// `log`, never a load error.
bool LoadGameAssetPartKept(AssetPart part, const std::filesystem::path& assetsDir, GameAssets& out,
                           AssetReport& report, Log& log);
