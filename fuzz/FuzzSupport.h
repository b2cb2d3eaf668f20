// FuzzSupport: what every fuzz target shares: checks that stop the run with a reason,
// a private scratch folder, and a time budget that grows with the input.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

/// Stops the run (libFuzzer keeps the input) when `ok` is false.
#define FUZZ_CHECK(ok, what)                                                         \
    do {                                                                             \
        if (!(ok)) {                                                                 \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                            \
        }                                                                            \
    } while (0)

/// A folder of this process's own, emptied for each input.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const char* shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        auto path = base / ("ballgame-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void WriteScratch(const std::string& name, std::string_view bytes) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A reader may take a fixed start plus a little per byte (or per unit of work), never more:
/// an input that makes it slower than that has found unbounded work. The budget is generous
/// (a loaded two-core machine stays well inside it); unbounded work is far beyond it.
class TimeBudget {
public:
    explicit TimeBudget(double units, double secondsPerUnit = 50e-6, double fixedSeconds = 1.0)
        : m_limit(fixedSeconds + units * secondsPerUnit), m_start(std::chrono::steady_clock::now()) {}
    void Check(const char* what) const {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        if (spent > m_limit) {
            std::fprintf(stderr, "fuzz check failed: %s took %.3f s, more than the %.3f s its size allows\n", what,
                         spent, m_limit);
            std::abort();
        }
    }

private:
    double m_limit;
    std::chrono::steady_clock::time_point m_start;
};

inline bool Finite(float v) { return v == v && v - v == 0.0f; }
