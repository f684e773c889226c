#pragma once
#include <cstdint>

// Counts the heap allocations made through operator new while a counter is alive. The binary
// that links AllocationCounter.cpp replaces the global operator new, so every allocation the game
// makes, by any path through the standard library, is seen.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::int64_t Count() const;
};
