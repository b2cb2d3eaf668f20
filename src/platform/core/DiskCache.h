// DiskCache: results that are slow to make and that only their sources
// decide (a font's distance-field atlas, synthesised sounds), kept on disk
// between runs, keyed by a hash of those sources and of the program itself
// (a rebuilt program makes them afresh once). A missing, damaged or foreign
// cache file is no error: the result is made again and the file replaced.
//
// The folder: BALLGAME_CACHE_DIR, else $XDG_CACHE_HOME/ballgame, else
// ~/.cache/ballgame; with none of them nothing is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace disk_cache {
/// 64-bit FNV-1a of `bytes`, continuing from `seed`.
std::uint64_t Hash(std::span<const std::uint8_t> bytes, std::uint64_t seed = 14695981039346656037ull);
std::uint64_t Hash(std::string_view text, std::uint64_t seed = 14695981039346656037ull);
/// A hash of the running program's file (its size and time), so results made
/// by another build are not taken.
std::uint64_t ProgramStamp();

/// The cache folder, or empty when there is none.
std::filesystem::path Folder();

/// The bytes stored under `kind` and `key`, or nothing (missing or damaged).
std::optional<std::vector<std::uint8_t>> Read(std::string_view kind, std::uint64_t key);
/// Stores `bytes` under `kind` and `key`, replacing what was there and any
/// other entry of the same kind (so rebuilt programs and edited sources do
/// not pile files up); failures are silent (the cache is only a shortcut).
void Write(std::string_view kind, std::uint64_t key, std::span<const std::uint8_t> bytes);
}  // namespace disk_cache
