// FileStore: POSIX file access for the save file and the prefs (fsync and rename give the one-step replace).
#include "platform/core/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (d.fd < 0) throw SystemError("cannot be opened", errno);
    struct stat info {};
    if (::fstat(d.fd, &info) != 0) throw SystemError("cannot be examined", errno);
    if (!S_ISREG(info.st_mode)) throw std::runtime_error("is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw std::runtime_error("is " + std::to_string(info.st_size) + " bytes, more than the " +
                                 std::to_string(maxBytes) + " expected");

    // Read up to one byte past the limit, in case the file grew since fstat.
    std::vector<std::uint8_t> bytes(maxBytes + 1);
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(d.fd, bytes.data() + size, bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw SystemError("cannot be read", errno);
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > maxBytes) throw std::runtime_error("is more than " + std::to_string(maxBytes) + " bytes");
    bytes.resize(size);
    return bytes;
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
    return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT;
}

/// The fallback when no file can be added beside `file`: overwrite it where it is.
void OverwriteInPlace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                      const std::string& whyNotReplaced) {
    Descriptor d{::open(file.c_str(), O_WRONLY | O_CLOEXEC)};
    if (d.fd < 0) throw SystemError(whyNotReplaced + ", and " + file.string() + " cannot be written", errno);
    if (!WriteAll(d.fd, bytes)) throw SystemError("cannot write " + file.string(), errno);
    if (::ftruncate(d.fd, static_cast<off_t>(bytes.size())) != 0)
        throw SystemError("cannot cut " + file.string() + " to its new length", errno);
    if (::fsync(d.fd) != 0) throw SystemError("cannot flush " + file.string(), errno);
    if (::close(d.Release()) != 0) throw SystemError("cannot close " + file.string(), errno);
}
FileWrittenHook g_fileWritten = nullptr;

/// WriteFileAtomically without telling anyone.
void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    Descriptor d{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (d.fd < 0) {
        const int error = errno;
        struct stat info {};
        if (FolderRefusesNewFiles(error) && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            OverwriteInPlace(file, bytes, "cannot create " + temp.string() + ": " + std::strerror(error));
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
    if (::close(d.Release()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw SystemError("cannot close " + temp.string(), error);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw SystemError("cannot replace " + file.string(), error);
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}
}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    WriteFile(file, bytes);
    if (g_fileWritten) g_fileWritten(file);
}

void SetFileWrittenHook(FileWrittenHook hook) { g_fileWritten = hook; }
