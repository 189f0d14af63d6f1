// Counts every operator new and every GameString buffer made while counting is on, for the tests
// that hold a frame to allocating nothing. Linking alloc_counter.cpp replaces the binary's
// operator new and delete, so a test that counts has a binary of its own.
#pragma once

struct AllocationCounts {
    int news = 0;      // operator new and new[]
    int strings = 0;   // GameString buffers (gameStringAlloc and gameStringRealloc)
    int Total() const { return news + strings; }
};

// Turns counting on or off; the counts are kept until reset.
void CountAllocations(bool on);
void ResetAllocationCounts();
AllocationCounts CountedAllocations();

// The allocations `run` makes, of both kinds.
template <typename Run>
int AllocationsIn(Run run) {
    ResetAllocationCounts();
    CountAllocations(true);
    run();
    CountAllocations(false);
    return CountedAllocations().Total();
}
