// FileStore: POSIX file access for every file the game keeps (fsync and rename give the one-step replace).
#include "platform/core/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>  // std::min, std::equal
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {
std::runtime_error SystemError(const std::string& what, int error) {
    return std::runtime_error(what + ": " + std::strerror(error));
}

/// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        const int out = fd;
        fd = -1;
        return out;
    }
};

/// What kind of thing stands where a plain file was expected.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a file";
}

std::string NotPlainMessage(mode_t mode) {
    return "is " + KindOf(mode) + ", not a plain file";
}

constexpr int MAX_LINKS = 40;  // as the kernel allows in one path
}  // namespace

std::string NotAPlainFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return errno == ENOENT ? "" : std::string("cannot be examined: ") + std::strerror(errno);
    return S_ISREG(info.st_mode) ? "" : NotPlainMessage(info.st_mode);
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Opened without waiting: a FIFO would otherwise block here until a writer came.
    Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    struct stat info {};
    if (d.fd < 0) {
        const int error = errno;  // a socket cannot be opened at all: say what it is
        if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) throw std::runtime_error(NotPlainMessage(info.st_mode));
        throw SystemError("cannot be opened", error);
    }
    if (::fstat(d.fd, &info) != 0) throw SystemError("cannot be examined", errno);
    if (!S_ISREG(info.st_mode)) throw std::runtime_error(NotPlainMessage(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw std::runtime_error("is " + std::to_string(info.st_size) + " bytes, more than the " +
                                 std::to_string(maxBytes) + " expected");
    // O_NONBLOCK stays set: it mattered for the open only, a plain file's reads never wait.

    // Read up to one byte past the limit, in case the file grew since fstat.
    // A read that comes back short once the size fstat gave is in has met the
    // file's end: a whole file takes one read, not a second one to find the end.
    std::vector<std::uint8_t> bytes(std::min<std::size_t>(maxBytes, static_cast<std::size_t>(info.st_size)) + 1);
    std::size_t size = 0;
    while (true) {
        if (size == bytes.size()) {
            if (size > maxBytes) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const std::size_t asked = bytes.size() - size;
        const ssize_t got = ::read(d.fd, bytes.data() + size, asked);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw SystemError("cannot be read", errno);
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (static_cast<std::size_t>(got) < asked && size >= static_cast<std::size_t>(info.st_size)) break;
    }
    if (size > maxBytes) throw std::runtime_error("is more than " + std::to_string(maxBytes) + " bytes");
    bytes.resize(size);
    return bytes;
}

std::filesystem::path WriteTarget(const std::filesystem::path& file) {
    std::filesystem::path at = file;
    for (int hops = 0; hops < MAX_LINKS; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error)) || error) return at;
        const std::filesystem::path link = std::filesystem::read_symlink(at, error);
        if (error) return at;
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
    throw std::runtime_error(file.string() + ": too many levels of symbolic links");
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

namespace {
/// Writes all of `bytes` at the descriptor's position; false with errno set on failure.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

/// The folder refused a new file, though an existing one might still be written.
bool FolderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT || error == EROFS;
}

/// The fallback when no file can be added beside `file`: overwrite it where it is.
void OverwriteInPlace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                      const std::string& whyNotReplaced) {
    Descriptor d{::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    if (d.fd < 0) throw SystemError(whyNotReplaced + ", and " + file.string() + " cannot be written", errno);
    if (!WriteAll(d.fd, bytes)) throw SystemError("cannot write " + file.string(), errno);
    if (::ftruncate(d.fd, static_cast<off_t>(bytes.size())) != 0)
        throw SystemError("cannot cut " + file.string() + " to its new length", errno);
    if (::fsync(d.fd) != 0) throw SystemError("cannot flush " + file.string(), errno);
    if (::close(d.Release()) != 0) throw SystemError("cannot close " + file.string(), errno);
}

constexpr unsigned NEW_FILE = 0;  // no bits to keep: a new file gets 0644 less the umask

/// The target's permission bits (NEW_FILE when it does not exist); throws when it may not be replaced.
unsigned CheckReplaceable(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return NEW_FILE;
        throw SystemError(target.string() + ": cannot be examined", errno);
    }
    if (!S_ISREG(info.st_mode)) throw std::runtime_error(target.string() + ": " + NotPlainMessage(info.st_mode));
    // Judged by its bits, not by access(): a file marked read-only stays so even for root.
    if ((info.st_mode & 0222) == 0) throw std::runtime_error(target.string() + ": is read-only");
    return info.st_mode & 07777;
}

/// Creates `temp` afresh for writing: a link or a file left at that name is
/// removed first (unlink removes the link itself), never followed.
int CreateFresh(const std::filesystem::path& temp, unsigned mode) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              mode == NEW_FILE ? 0644 : 0600);
        if (fd >= 0) {
            if (mode != NEW_FILE) ::fchmod(fd, mode);  // the umask does not narrow a kept mode
            return fd;
        }
        if (errno != EEXIST || attempt > 0) return -1;
        struct stat info {};
        if (::lstat(temp.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || ::unlink(temp.c_str()) != 0) {
            errno = EEXIST;
            return -1;
        }
    }
    return -1;
}

void SyncFolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

/// Whether the file at `temp` is still the one open as `fd` (not another program's put there meanwhile).
bool StillOurs(const std::filesystem::path& temp, int fd) {
    struct stat mine {}, there {};
    return ::fstat(fd, &mine) == 0 && ::lstat(temp.c_str(), &there) == 0 && mine.st_ino == there.st_ino &&
           mine.st_dev == there.st_dev;
}

/// Renames `temp` (whose descriptor is `fd`) over `target`, unless another
/// program has put its own file at the temporary name meanwhile.
void MoveIntoPlace(const std::filesystem::path& temp, const std::filesystem::path& target, int fd) {
    if (!StillOurs(temp, fd))
        throw std::runtime_error(temp.string() + " was replaced or removed by another program during the write");
    if (::rename(temp.c_str(), target.c_str()) != 0) throw SystemError("cannot replace " + target.string(), errno);
    // Make the rename itself durable; a failure here leaves a complete file either way.
    SyncFolderOf(target);
}
FileWrittenHook g_fileWritten = nullptr;

/// Whether `target` (a plain file that may be replaced) already holds exactly
/// `bytes`. A file that cannot be read, or that differs in its length or in
/// any byte (a damaged one too), does not.
bool AlreadyHolds(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    Descriptor d{::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY)};
    struct stat info {};
    if (d.fd < 0 || ::fstat(d.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) != bytes.size())
        return false;
    // One byte more than expected is asked for: a file that grew since fstat differs.
    std::vector<std::uint8_t> there(bytes.size() + 1);
    std::size_t size = 0;
    while (size < there.size()) {
        const std::size_t asked = there.size() - size;
        const ssize_t got = ::read(d.fd, there.data() + size, asked);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        size += static_cast<std::size_t>(got);
        if (static_cast<std::size_t>(got) < asked && size >= bytes.size()) break;  // its end, as in ReadWholeFile
    }
    return size == bytes.size() && std::equal(bytes.begin(), bytes.end(), there.begin());
}

/// WriteFileAtomically without telling anyone.
void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = WriteTarget(file);
    const unsigned mode = CheckReplaceable(target);
    // Rewriting the same bytes would change nothing on the disk but cost a
    // flush and a rename (the save at every quit, mostly unchanged).
    if (mode != NEW_FILE && AlreadyHolds(target, bytes)) return;
    const std::filesystem::path temp = TemporaryFileFor(target);
    Descriptor d{CreateFresh(temp, mode)};
    if (d.fd < 0) {
        const int error = errno;
        struct stat info {};
        if (FolderRefusesNewFiles(error) && ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            OverwriteInPlace(target, bytes, "cannot create " + temp.string() + ": " + std::strerror(error));
            return;
        }
        throw SystemError("cannot create " + temp.string(), error);
    }

    auto fail = [&](const std::string& what, int error) {
        ::close(d.Release());
        ::unlink(temp.c_str());
        return SystemError(what, error);
    };
    if (!WriteAll(d.fd, bytes)) throw fail("cannot write " + temp.string(), errno);
    if (::fsync(d.fd) != 0) throw fail("cannot flush " + temp.string(), errno);
    try {
        MoveIntoPlace(temp, target, d.fd);
    } catch (...) {
        if (StillOurs(temp, d.fd)) ::unlink(temp.c_str());  // another program's file there is left alone
        ::close(d.Release());
        throw;
    }
    if (::close(d.Release()) != 0) {
        // The data was flushed before the rename; a late close error changes nothing on disk.
    }
}
}  // namespace

PendingFile::PendingFile(const std::filesystem::path& file) : m_target(WriteTarget(file)) {
    m_mode = CheckReplaceable(m_target);
    m_temporary = TemporaryFileFor(m_target);
    Descriptor d{CreateFresh(m_temporary, m_mode)};
    if (d.fd < 0) throw SystemError(m_target.string() + ": cannot be written (no file can be made beside it)", errno);
}

PendingFile::~PendingFile() {
    if (m_pending) ::unlink(m_temporary.c_str());
}

void PendingFile::Commit() {
    Descriptor d{::open(m_temporary.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (d.fd < 0) throw SystemError("cannot reopen " + m_temporary.string(), errno);
    if (::fsync(d.fd) != 0) throw SystemError("cannot flush " + m_temporary.string(), errno);
    if (m_mode != NEW_FILE) ::fchmod(d.fd, m_mode);
    // The target may have become special or read-only while the run went on.
    CheckReplaceable(m_target);
    MoveIntoPlace(m_temporary, m_target, d.fd);
    m_pending = false;
}

bool RemoveLeftoverOfWrite(const std::filesystem::path& file) {
    std::filesystem::path target;
    try {
        target = WriteTarget(file);
    } catch (const std::exception&) {
        return false;
    }
    const std::filesystem::path temp = TemporaryFileFor(target);
    struct stat info {};
    // Only what a write leaves: a file or a link. A folder there is someone's, not ours.
    if (::lstat(temp.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))) return false;
    return ::unlink(temp.c_str()) == 0;
}

void WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    WriteFile(file, bytes);
    if (g_fileWritten) g_fileWritten(file);
}

void SetFileWrittenHook(FileWrittenHook hook) { g_fileWritten = hook; }
