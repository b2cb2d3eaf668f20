// DiskCache: one file per entry, "<kind>-<key>.bin": a header (magic, key,
// payload size, payload hash) and the payload; written with the one safe file
// write, so a reader never sees half a file.
#include "platform/core/DiskCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/core/FileStore.h"

namespace disk_cache {
namespace {
constexpr std::size_t MAX_ENTRY_BYTES = 256u << 20;  // far above any atlas or sound kept
constexpr char MAGIC[8] = {'B', 'G', 'C', 'A', 'C', 'H', 'E', '1'};
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t hash;
};

std::filesystem::path FileFor(std::string_view kind, std::uint64_t key) {
    const std::filesystem::path folder = Folder();
    if (folder.empty()) return {};
    char name[64];
    std::snprintf(name, sizeof name, "-%016llx.bin", static_cast<unsigned long long>(key));
    return folder / (std::string(kind) + name);
}
}  // namespace

std::uint64_t Hash(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
    // Little-endian words, multiplied and folded (the words are read byte by
    // byte, so a big-endian machine would give the same hash), then the tail
    // and the length, then a finishing mix so that every input bit reaches every output bit.
    constexpr std::uint64_t M = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = seed ^ (bytes.size() * M);
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    const auto word = [](const std::uint8_t* at, std::size_t n) {
        std::uint64_t w = 0;
        for (std::size_t i = 0; i < n; ++i) w |= static_cast<std::uint64_t>(at[i]) << (8 * i);
        return w;
    };
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t w;
        if constexpr (std::endian::native == std::endian::little) std::memcpy(&w, p, 8);
        else w = word(p, 8);
        h = (h ^ (w * M)) * M;
        h ^= h >> 29;
    }
    if (left) {
        h = (h ^ (word(p, left) * M)) * M;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

std::uint64_t Hash(std::string_view text, std::uint64_t seed) {
    return Hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), seed);
}

std::uint64_t ProgramStamp() {
    static const std::uint64_t stamp = [] {
        // Linux names the running program here: one readlink and one stat give its file's path, size and time.
        char self[4096];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof self) return std::uint64_t{0};
        struct stat info {};
        const std::string path(self, static_cast<std::size_t>(length));
        if (::stat(path.c_str(), &info) != 0) return Hash(path);
        const long long time = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
        return Hash(path + ":" + std::to_string(info.st_size) + ":" + std::to_string(time));
    }();
    return stamp;
}

std::filesystem::path Folder() {
    if (const char* dir = std::getenv("BALLGAME_CACHE_DIR"); dir && *dir) return dir;
    if (const char* dir = std::getenv("XDG_CACHE_HOME"); dir && *dir) return std::filesystem::path(dir) / "ballgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "ballgame";
    return {};
}

std::optional<std::vector<std::uint8_t>> ReadEntry(const std::filesystem::path& file, std::uint64_t key,
                                                   std::string& problem) {
    // Through the one file reader: a FIFO or device is refused at once, and nothing is
    // allocated beyond the file's real size, whatever its header claims. A read
    // that fails tells a missing entry from a bad one (no look before the read).
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(file, MAX_ENTRY_BYTES);
    } catch (const std::exception& e) {
        std::error_code error;
        problem = std::filesystem::exists(file, error) ? e.what() : "missing";
        return std::nullopt;
    }
    Header header{};
    if (bytes.size() < sizeof header || std::memcmp(bytes.data(), MAGIC, 8) != 0) {
        problem = "not one of the game's made files (no BGCACHE1 header)";
        return std::nullopt;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.size != bytes.size() - sizeof header) {
        problem = "cut short or run on: its header gives " + std::to_string(header.size) + " bytes, it holds " +
                  std::to_string(bytes.size() - sizeof header);
        return std::nullopt;
    }
    bytes.erase(bytes.begin(), bytes.begin() + sizeof header);
    if (Hash(bytes) != header.hash) {
        problem = "damaged: its bytes do not match their checksum";
        return std::nullopt;
    }
    if (header.key != key) {
        problem = "made from other sources than this game's (another font file, other recipes or another version)";
        return std::nullopt;
    }
    problem.clear();
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Read(std::string_view kind, std::uint64_t key) {
    const std::filesystem::path file = FileFor(kind, key);
    if (file.empty()) return std::nullopt;
    std::string problem;  // a kept entry that fails is only a shortcut lost
    return ReadEntry(file, key, problem);
}

std::filesystem::path EntryFile(std::string_view kind, std::uint64_t key) { return FileFor(kind, key); }

std::optional<std::vector<std::uint8_t>> Read(std::string_view kind, std::uint64_t key, Refusal& refusal) {
    refusal = {};
    const std::filesystem::path file = FileFor(kind, key);
    if (file.empty()) return std::nullopt;
    std::string problem;
    auto bytes = ReadEntry(file, key, problem);
    if (bytes) return bytes;
    if (problem != "missing") {
        refusal = {Refusal::Damaged, file.string() + ": " + problem};
        return std::nullopt;
    }
    // Only a miss, which Write tidies: say which entry the sources or the build have left behind.
    const std::string prefix = std::string(kind) + "-";
    std::error_code walk;
    for (std::filesystem::directory_iterator it(file.parent_path(), walk), end; !walk && it != end; it.increment(walk)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && it->path().extension() == ".bin" && name.size() == prefix.size() + 16 + 4) {
            refusal = {Refusal::Stale, it->path().string() + ": is stale: made from other sources or by another build"};
            break;
        }
    }
    return std::nullopt;
}

bool WriteEntry(const std::filesystem::path& file, std::uint64_t key, std::span<const std::uint8_t> bytes,
                std::string& error) {
    std::error_code folder;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folder);
    std::vector<std::uint8_t> entry(sizeof(Header) + bytes.size());
    Header header{};
    std::memcpy(header.magic, MAGIC, 8);
    header.key = key;
    header.size = bytes.size();
    header.hash = Hash(bytes);
    std::memcpy(entry.data(), &header, sizeof header);
    std::copy(bytes.begin(), bytes.end(), entry.begin() + sizeof header);
    try {
        WriteFileAtomically(file, entry);
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}

std::filesystem::path ShippedFolder() {
    if (const char* dir = std::getenv("BALLGAME_SHIPPED_DIR"); dir && *dir) return dir;
    return {};
}

std::filesystem::path ShippedFile(const std::filesystem::path& folder, std::string_view kind) {
    return folder / (std::string(kind) + ".bin");
}

std::optional<std::vector<std::uint8_t>> ReadShipped(std::string_view kind, std::uint64_t key, std::string& problem) {
    problem.clear();
    const std::filesystem::path folder = ShippedFolder();
    if (folder.empty()) return std::nullopt;
    const std::filesystem::path file = ShippedFile(folder, kind);
    auto bytes = ReadEntry(file, key, problem);
    if (bytes) return bytes;
    problem = problem == "missing" ? "" : file.string() + ": " + problem;
    return std::nullopt;
}

void Write(std::string_view kind, std::uint64_t key, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path file = FileFor(kind, key);
    if (file.empty()) return;
    std::string failed;  // silent: the cache is only a shortcut
    if (!WriteEntry(file, key, bytes, failed)) return;
    std::error_code error;
    // One entry per kind: what an older program or older sources left goes.
    const std::string prefix = std::string(kind) + "-";
    std::error_code walk;  // the non-throwing walk: a folder that changes under it ends the tidying, nothing more
    for (std::filesystem::directory_iterator it(file.parent_path(), walk), end; !walk && it != end; it.increment(walk)) {
        const std::filesystem::path& entry = it->path();
        const std::string name = entry.filename().string();
        if (entry != file && name.rfind(prefix, 0) == 0 && entry.extension() == ".bin" &&
            name.size() == prefix.size() + 16 + 4)
            std::filesystem::remove(entry, error);
    }
}
}  // namespace disk_cache
