// Counts heap allocations made through operator new on this thread, so a
// test or a benchmark can show that a path allocates nothing.
#pragma once

#include <cstddef>

namespace alloc_count {
/// Allocations made on this thread since the program started.
std::size_t Current();

/// Counts allocations over its own lifetime.
class Scope {
public:
    Scope() : m_start(Current()) {}
    std::size_t Count() const { return Current() - m_start; }

private:
    std::size_t m_start;
};
}  // namespace alloc_count
