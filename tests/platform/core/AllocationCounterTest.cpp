// The counting allocator sees every heap allocation: the C library's calls
// as well as new, and those made on other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#include "support/AllocationCounter.h"

namespace {
// Keeps the compiler from pairing a malloc with its free and dropping both.
void* volatile g_sink = nullptr;

TEST(AllocationCounter, CountsEveryKindOfAllocation) {
    const struct {
        const char* name;
        std::function<void()> allocate;
    } cases[] = {
        {"malloc", [] { g_sink = std::malloc(24); std::free(g_sink); }},
        {"calloc", [] { g_sink = std::calloc(3, 8); std::free(g_sink); }},
        {"realloc", [] { g_sink = std::realloc(nullptr, 24); std::free(g_sink); }},
        {"aligned_alloc", [] { g_sink = std::aligned_alloc(64, 64); std::free(g_sink); }},
        {"new", [] { delete new int(3); }},
    };
    for (const auto& c : cases) {
        alloc_count::Scope scope;
        c.allocate();
        EXPECT_GE(scope.Count(), 1u) << c.name;
    }
}

TEST(AllocationCounter, CountsAllocationsOnOtherThreads) {
    std::atomic<int> step{0};
    std::thread worker([&] {
        while (step.load() != 1) std::this_thread::yield();
        g_sink = std::malloc(24);
        std::free(g_sink);
        step.store(2);
    });
    std::size_t counted = 0;
    {
        alloc_count::Scope scope;  // the thread exists already: only its malloc falls in here
        step.store(1);
        while (step.load() != 2) std::this_thread::yield();
        counted = scope.Count();
    }
    worker.join();
    EXPECT_GE(counted, 1u);  // the thread's first steps may allocate too
}

TEST(AllocationCounter, SeesNothingWhereNothingAllocates) {
    int values[16] = {};
    alloc_count::Scope scope;
    for (int i = 0; i < 16; ++i) values[i] = i * i;
    g_sink = values;
    EXPECT_EQ(scope.Count(), 0u);
}
}  // namespace
