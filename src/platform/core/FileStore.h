// FileStore: whole-file reads with a size limit, and writes that replace a file in one step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

/// The bytes of `file`. Throws std::runtime_error saying why (cannot be
/// opened, is not a regular file, is larger than `maxBytes`, a read error).
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

/// Replaces `file` with `bytes`: they go to "<file>.tmp" beside it, are
/// flushed to the disk, the temporary file is renamed over `file` and the
/// folder is flushed, so a reader sees either the old content or the new,
/// never a mix, even after a crash. Throws std::runtime_error saying why;
/// `file` is then as it was.
///
/// When the folder refuses the temporary file (no permission to add files,
/// no room for one more) but `file` exists and may be written, `file` is
/// overwritten in place instead and flushed: the save still happens, without
/// the one-step guarantee.
/// After a write, the hook set by SetFileWrittenHook hears of it.
void WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

/// Called with the path of every file WriteFileAtomically has written, once
/// it is written (not after a failed write). A host whose files are not
/// durable by themselves (the browser's, whose files live in memory) copies
/// them on from here. nullptr: nobody. Set by the host before the game runs.
using FileWrittenHook = void (*)(const std::filesystem::path& file);
void SetFileWrittenHook(FileWrittenHook hook);
