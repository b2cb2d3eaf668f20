// DiskCache: results that are slow to make and that only their sources
// decide (a font's distance-field atlas, synthesised sounds), kept on disk
// between runs, keyed by a hash of those sources and of the program itself
// (a rebuilt program makes them afresh once). A missing, damaged or foreign
// cache file is no error: the result is made again and the file replaced.
//
// The folder: BALLGAME_CACHE_DIR, else $XDG_CACHE_HOME/ballgame, else
// ~/.cache/ballgame; with none of them nothing is kept.
//
// The same entries may also come with the game, made when it was built (the
// web build ships the font atlases and the sounds in its data, so a phone's
// first visit makes neither): one "<kind>.bin" per kind in the shipped folder
// (BALLGAME_SHIPPED_DIR; none by default), keyed by the sources alone, as the
// program that reads them is the one they were built with. A shipped entry is
// checked as a kept one is; one that fails is named in the log by the reader
// and the result made as if it were missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace disk_cache {
/// A 64-bit hash of `bytes`, continuing from `seed`: eight bytes a step (a
/// start-up hashes every data file it takes a kept result for), the same on
/// every machine the game runs on. Not for anything an attacker chooses.
std::uint64_t Hash(std::span<const std::uint8_t> bytes, std::uint64_t seed = 14695981039346656037ull);
std::uint64_t Hash(std::string_view text, std::uint64_t seed = 14695981039346656037ull);
/// A hash of the running program's file (its path, size and time), so results
/// made by another build are not taken.
std::uint64_t ProgramStamp();

/// The cache folder, or empty when there is none.
std::filesystem::path Folder();

/// The bytes stored under `kind` and `key`, or nothing (missing or damaged).
std::optional<std::vector<std::uint8_t>> Read(std::string_view kind, std::uint64_t key);
/// Why Read found nothing: no entry at all, only one of `kind` kept from other
/// sources or by another build (stale), or one under `key` that is damaged.
/// `problem` names the file and says what is wrong with it.
struct Refusal {
    enum What { None, Stale, Damaged } what = None;
    std::string problem;
};
/// As Read, with the entry that was refused named in `refusal`.
std::optional<std::vector<std::uint8_t>> Read(std::string_view kind, std::uint64_t key, Refusal& refusal);
/// The file an entry of `kind` and `key` is kept in (empty when there is no cache folder).
std::filesystem::path EntryFile(std::string_view kind, std::uint64_t key);
/// Stores `bytes` under `kind` and `key`, replacing what was there and any
/// other entry of the same kind (so rebuilt programs and edited sources do
/// not pile files up); failures are silent (the cache is only a shortcut).
void Write(std::string_view kind, std::uint64_t key, std::span<const std::uint8_t> bytes);

/// The payload of the entry file `file` if it is whole and stored under
/// `key`; otherwise nothing, and `problem` says what is wrong with it
/// ("missing" when there is no such file, so a caller can stay quiet then).
std::optional<std::vector<std::uint8_t>> ReadEntry(const std::filesystem::path& file, std::uint64_t key,
                                                   std::string& problem);
/// Writes `bytes` as the entry file `file` under `key`; false (with what
/// went wrong in `error`) when it could not.
bool WriteEntry(const std::filesystem::path& file, std::uint64_t key, std::span<const std::uint8_t> bytes,
                std::string& error);

/// The folder of shipped entries, or empty when the game has none.
std::filesystem::path ShippedFolder();
/// The shipped entry file of `kind` in `folder`.
std::filesystem::path ShippedFile(const std::filesystem::path& folder, std::string_view kind);
/// A shipped entry, found and whole: its payload. Otherwise nothing; when the
/// file is there but refused, `problem` names it and says why.
std::optional<std::vector<std::uint8_t>> ReadShipped(std::string_view kind, std::uint64_t key, std::string& problem);
}  // namespace disk_cache
