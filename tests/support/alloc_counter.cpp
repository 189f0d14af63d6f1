/*
 * Counts allocations while a flag is on. It replaces every plain and array operator new with a
 * malloc-backed version and swaps GameString's two allocation hooks for wrappers that count and
 * then forward to the hooks they replaced. CountAllocations installs the wrappers when counting
 * turns on and puts the saved hooks back when it turns off. The counts persist across on and off
 * until ResetAllocationCounts clears them.
 */
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

#include "core/core_state.h"

namespace {

bool counting = false;
AllocationCounts counts;

// GameString's own allocator, kept to do the work while the counting hooks stand in for it.
void* (*realStringAlloc)(size_t) = nullptr;
void* (*realStringRealloc)(void*, size_t) = nullptr;

void* CountedStringAlloc(size_t size) {
    if (counting) ++counts.strings;
    return realStringAlloc(size);
}

void* CountedStringRealloc(void* buffer, size_t size) {
    if (counting) ++counts.strings;
    return realStringRealloc(buffer, size);
}

void* Counted(size_t size) {
    if (counting) ++counts.news;
    // A zero-size request asks malloc for one byte, so a successful operator new does not depend
    // on what malloc(0) gives back; a failed allocation throws bad_alloc, as operator new must.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void CountAllocations(bool on) {
    // Checking for CountedStringAlloc keeps a second turn-on from saving the wrappers themselves
    // as the real hooks, which would make them call themselves.
    if (on && gameStringAlloc != CountedStringAlloc) {
        realStringAlloc = gameStringAlloc;
        realStringRealloc = gameStringRealloc;
        gameStringAlloc = CountedStringAlloc;
        gameStringRealloc = CountedStringRealloc;
    }
    counting = on;
    if (!on && gameStringAlloc == CountedStringAlloc) {
        gameStringAlloc = realStringAlloc;
        gameStringRealloc = realStringRealloc;
    }
}

void ResetAllocationCounts() { counts = AllocationCounts{}; }

AllocationCounts CountedAllocations() { return counts; }

void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
// The nothrow forms allocate without counting and give null on failure instead of throwing.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
