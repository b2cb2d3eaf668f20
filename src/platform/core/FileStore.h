// FileStore: whole-file reads with a size limit, and writes that replace a file in one step.
//
// Every file the game reads or writes goes through here, so the same rules
// hold for all of them: only plain files are read or replaced (a FIFO, a
// device or a socket is refused at once, never waited on), a link is written
// through to the file it names, and the temporary file beside the target is
// always created afresh, so a link planted at that name is never followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// The bytes of `file`. Throws std::runtime_error saying why (cannot be
/// opened, is not a plain file, is larger than `maxBytes`, a read error).
/// A FIFO or a device is refused without blocking.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

/// "" when `file` is missing or a plain file (links followed); else why it
/// cannot be read or written as one ("is a FIFO, not a plain file").
std::string NotAPlainFile(const std::filesystem::path& file);

/// Where a write to `file` lands: `file` itself, or the end of its chain of
/// symbolic links (which need not exist yet). Throws on a loop of links.
std::filesystem::path WriteTarget(const std::filesystem::path& file);

/// Replaces `file` with `bytes`: they go to a temporary file beside the
/// target (see WriteTarget), are flushed to the disk, the temporary file is
/// renamed over the target and the folder is flushed, so a reader sees either
/// the old content or the new, never a mix, even after a crash. The target
/// keeps its permission bits. Throws std::runtime_error saying why (the
/// target is read-only or not a plain file, the disk is full...); the target
/// is then as it was and no temporary file is left.
///
/// When the folder refuses the temporary file (no permission to add files,
/// no room for one more) but the target exists and may be written, it is
/// overwritten in place instead and flushed: the save still happens, without
/// the one-step guarantee.
/// A target that already holds exactly `bytes` is left as it is (nothing is
/// written, flushed or renamed): the write has nothing to change. It must
/// still be one that may be replaced, or the write throws as above.
/// After a write, the hook set by SetFileWrittenHook hears of it, an
/// unchanged file too (the host's durable copy is then brought up to date as
/// before).
void WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

/// A replacement of `file` in the making: a fresh temporary file beside the
/// target, written by its owner, moved over the target only by Commit. A
/// pending file that is never committed is removed, so the target keeps its
/// old content whatever happened meanwhile.
class PendingFile {
public:
    /// Creates the temporary file. Throws std::runtime_error saying why it
    /// cannot be (read-only or special target, a folder that takes no file).
    explicit PendingFile(const std::filesystem::path& file);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& Target() const { return m_target; }
    /// The file to write to; it exists and is empty until written.
    const std::filesystem::path& Temporary() const { return m_temporary; }
    /// Flushes the temporary file, gives it the target's permission bits and
    /// renames it over the target. Throws; the target is then as it was.
    void Commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    unsigned m_mode = 0;  // permission bits to keep, 0 for a new file
    bool m_pending = true;
};

/// The temporary file a write to `file` uses.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

/// Removes what a write to `file` cut short by a kill left beside its
/// target. True when something was removed.
bool RemoveLeftoverOfWrite(const std::filesystem::path& file);

/// Called with the path of every file WriteFileAtomically has written, once
/// it is written (not after a failed write). A host whose files are not
/// durable by themselves (the browser's, whose files live in memory) copies
/// them on from here. nullptr: nobody. Set by the host before the game runs.
using FileWrittenHook = void (*)(const std::filesystem::path& file);
void SetFileWrittenHook(FileWrittenHook hook);
