// The counting allocator: the program's own malloc family, which counts and
// hands the call on to the next definition (the C library's, or the
// sanitizer's when it runs under one), plus operator new on top of malloc.
// Counts are atomic, so allocations on a library's worker threads count too.
#include "support/AllocationCounter.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <new>

// These run before the sanitizer's runtime is set up (it allocates while it
// starts), so they are left out of its instrumentation and use only builtins.
// Each hands on by a tail call even in a debug build, so the next malloc sees
// its real caller: the leak checker knows the loader's blocks by their caller.
#define COUNTER_PLAIN \
    __attribute__((no_sanitize("address", "undefined"), optimize("O2", "omit-frame-pointer", "optimize-sibling-calls")))

namespace {
std::size_t g_allocations = 0;  // atomic builtins only
std::size_t g_driverAllocations = 0;  // likewise
int g_trapDepth = 0;            // likewise
int g_openScopes = 0;           // likewise

using MallocFn = void* (*)(std::size_t) noexcept;
using CallocFn = void* (*)(std::size_t, std::size_t) noexcept;
using ReallocFn = void* (*)(void*, std::size_t) noexcept;
using ReallocArrayFn = void* (*)(void*, std::size_t, std::size_t) noexcept;
using FreeFn = void (*)(void*) noexcept;
using AlignedFn = void* (*)(std::size_t, std::size_t) noexcept;
using PosixMemalignFn = int (*)(void**, std::size_t, std::size_t) noexcept;

struct Next {
    MallocFn malloc = nullptr;
    CallocFn calloc = nullptr;
    ReallocFn realloc = nullptr;
    ReallocArrayFn reallocarray = nullptr;
    FreeFn free = nullptr;
    AlignedFn aligned_alloc = nullptr;
    AlignedFn memalign = nullptr;
    PosixMemalignFn posix_memalign = nullptr;
};
Next g_next;
bool g_ready = false;  // set once, before main, while there is one thread

// Until the next definitions are looked up (the loader, the sanitizer and the
// libraries' own start-up allocate before that), blocks come from this arena,
// zero from the start and never given back.
alignas(64) char g_arena[1 << 20];
std::size_t g_arenaUsed = 0;

COUNTER_PLAIN bool InArena(const void* p) {
    return p >= static_cast<const void*>(g_arena) && p < static_cast<const void*>(g_arena + sizeof g_arena);
}

COUNTER_PLAIN void* FromArena(std::size_t size, std::size_t alignment = 16) {
    if (alignment < 16) alignment = 16;
    std::size_t at = __atomic_load_n(&g_arenaUsed, __ATOMIC_RELAXED);
    std::size_t start, end;
    do {
        start = (at + alignment - 1) / alignment * alignment;
        end = start + (size ? size : 1);
        if (end > sizeof g_arena) __builtin_trap();  // far more than any start-up needs
    } while (!__atomic_compare_exchange_n(&g_arenaUsed, &at, end, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED));
    return g_arena + start;
}

/// True when the code at `caller` belongs to the GL driver.
COUNTER_PLAIN bool InDriver(void* caller) {
    Dl_info info;
    if (!dladdr(caller, &info) || !info.dli_fname) return false;
    static const char* const names[] = {"/dri/", "gallium", "libLLVM", "mesa", "libGL", "libEGL", "glapi"};
    for (const char* name : names)
        if (__builtin_strstr(info.dli_fname, name)) return true;
    return false;
}

COUNTER_PLAIN void Count(void* caller) {
    __atomic_fetch_add(&g_allocations, 1, __ATOMIC_RELAXED);
    if (__atomic_load_n(&g_openScopes, __ATOMIC_RELAXED) > 0 && InDriver(caller))
        __atomic_fetch_add(&g_driverAllocations, 1, __ATOMIC_RELAXED);
    else if (__atomic_load_n(&g_trapDepth, __ATOMIC_RELAXED) > 0)
        __builtin_trap();
}

COUNTER_PLAIN bool Ready() {
    return __atomic_load_n(&g_ready, __ATOMIC_ACQUIRE);
}

/// Looks the next definitions up: after the libraries have started, before
/// the program's own start-up code.
__attribute__((constructor(101))) void LookUpNext() {
    Next next;
    next.malloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
    next.calloc = reinterpret_cast<CallocFn>(dlsym(RTLD_NEXT, "calloc"));
    next.realloc = reinterpret_cast<ReallocFn>(dlsym(RTLD_NEXT, "realloc"));
    next.reallocarray = reinterpret_cast<ReallocArrayFn>(dlsym(RTLD_NEXT, "reallocarray"));
    next.free = reinterpret_cast<FreeFn>(dlsym(RTLD_NEXT, "free"));
    next.aligned_alloc = reinterpret_cast<AlignedFn>(dlsym(RTLD_NEXT, "aligned_alloc"));
    next.memalign = reinterpret_cast<AlignedFn>(dlsym(RTLD_NEXT, "memalign"));
    next.posix_memalign = reinterpret_cast<PosixMemalignFn>(dlsym(RTLD_NEXT, "posix_memalign"));
    if (!next.malloc || !next.calloc || !next.realloc || !next.free || !next.aligned_alloc ||
        !next.memalign || !next.posix_memalign)
        std::abort();
    g_next = next;
    __atomic_store_n(&g_ready, true, __ATOMIC_RELEASE);
}
}  // namespace

// --- the malloc family

extern "C" {
COUNTER_PLAIN void* malloc(std::size_t size) noexcept {
    if (!Ready()) return FromArena(size);
    Count(__builtin_return_address(0));
    return g_next.malloc(size);
}

COUNTER_PLAIN void* calloc(std::size_t count, std::size_t size) noexcept {
    if (!Ready()) return FromArena(count * size);  // the arena is zero
    Count(__builtin_return_address(0));
    return g_next.calloc(count, size);
}

COUNTER_PLAIN void* realloc(void* p, std::size_t size) noexcept {
    if (!Ready()) {
        char* moved = static_cast<char*>(FromArena(size));
        if (p) {  // an arena block: copy what it can have held
            const char* from = static_cast<const char*>(p);
            for (std::size_t i = 0; i < size && from + i < moved; ++i) moved[i] = from[i];
        }
        return moved;
    }
    Count(__builtin_return_address(0));
    if (InArena(p)) {
        char* moved = static_cast<char*>(g_next.malloc(size));
        const char* from = static_cast<const char*>(p);
        const std::size_t room = static_cast<std::size_t>(g_arena + sizeof g_arena - from);
        for (std::size_t i = 0; moved && i < size && i < room; ++i) moved[i] = from[i];
        return moved;
    }
    return g_next.realloc(p, size);
}

COUNTER_PLAIN void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    if (!Ready() || !g_next.reallocarray || InArena(p)) return realloc(p, count * size);
    Count(__builtin_return_address(0));
    return g_next.reallocarray(p, count, size);
}

COUNTER_PLAIN void free(void* p) noexcept {
    if (!p || InArena(p)) return;
    if (Ready()) g_next.free(p);
}

COUNTER_PLAIN void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    if (!Ready()) return FromArena(size, alignment);
    Count(__builtin_return_address(0));
    return g_next.aligned_alloc(alignment, size);
}

COUNTER_PLAIN void* memalign(std::size_t alignment, std::size_t size) noexcept {
    if (!Ready()) return FromArena(size, alignment);
    Count(__builtin_return_address(0));
    return g_next.memalign(alignment, size);
}

COUNTER_PLAIN int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (!Ready()) {
        *out = FromArena(size, alignment);
        return 0;
    }
    Count(__builtin_return_address(0));
    return g_next.posix_memalign(out, alignment, size);
}
}  // extern "C"

// --- counting

std::size_t alloc_count::Current() { return __atomic_load_n(&g_allocations, __ATOMIC_RELAXED); }

std::size_t alloc_count::Scope::CurrentDriver() { return __atomic_load_n(&g_driverAllocations, __ATOMIC_RELAXED); }

alloc_count::Scope::Scope() : m_start(Current()), m_driverStart(CurrentDriver()) {
    __atomic_fetch_add(&g_openScopes, 1, __ATOMIC_RELAXED);
    static const bool trap = [] {
        const char* value = std::getenv("BALLGAME_ALLOC_TRAP");
        return value && *value == '1';
    }();
    if (trap) __atomic_fetch_add(&g_trapDepth, 1, __ATOMIC_RELAXED);
}

alloc_count::Scope::~Scope() {
    __atomic_fetch_sub(&g_openScopes, 1, __ATOMIC_RELAXED);
    if (__atomic_load_n(&g_trapDepth, __ATOMIC_RELAXED) > 0) __atomic_fetch_sub(&g_trapDepth, 1, __ATOMIC_RELAXED);
}

// --- operator new on top of malloc (so it counts once, and the sanitizer,
// which would take new for itself, sees it through malloc)

namespace {
void* Allocate(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
