// Counts heap allocations made anywhere in the program (operator new, and
// malloc, calloc, realloc and the aligned forms, from our code, Box2D, the
// GL driver or the sound library, on every thread), so a test or a benchmark
// can show that a path allocates nothing.
#pragma once

#include <cstddef>

namespace alloc_count {
/// Allocations made on every thread since the program started.
std::size_t Current();

/// Counts allocations over its own lifetime, on every thread (a driver's
/// worker thread included). With BALLGAME_ALLOC_TRAP=1 in the environment
/// the first allocation inside a scope that is not the GL driver's aborts, so a debugger (or the
/// sanitizer's report) shows who allocated.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    std::size_t Count() const { return Current() - m_start; }
    /// Of those, the ones the GL driver's own code made (Mesa, its LLVM):
    /// a software driver allocates a little for every buffer it fills, and
    /// hands it back at once. Counted only while a scope is open.
    std::size_t DriverCount() const { return CurrentDriver() - m_driverStart; }

private:
    static std::size_t CurrentDriver();
    std::size_t m_start;
    std::size_t m_driverStart;
};
}  // namespace alloc_count
