/*
 * Replaces the global operator new and delete so that heap allocations can be counted while an
 * AllocationCounter is alive. The forms of new funnel into Allocate or AllocateAligned, which bump
 * the total only while the counting gate is above zero. Both the gate and the total are shared by
 * the whole process, so allocations of other threads are counted too.
 */
#include "tests/alloc/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> counting{0};
std::atomic<std::int64_t> allocations{0};

// Out of line, so a debugger can stop on each counted allocation: `break CountAllocation`.
[[gnu::noinline]] void CountAllocation() { allocations.fetch_add(1, std::memory_order_relaxed); }

void* Allocate(std::size_t size) {
    // Counted before malloc runs, so a request that then fails is included.
    if (counting.load(std::memory_order_relaxed) > 0) CountAllocation();
    // malloc(0) may return null, which would look like exhausted memory, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// The size is rounded up to whole alignment units: 40 bytes at alignment 32 become (40 + 31) / 32
// * 32 = 64.
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed) > 0) CountAllocation();
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}

} // namespace

AllocationCounter::AllocationCounter() {
    // The total is zeroed before the gate opens. It is shared, so building a counter also restarts
    // the count of one already alive.
    allocations = 0;
    ++counting;
}

AllocationCounter::~AllocationCounter() { --counting; }

std::int64_t AllocationCounter::Count() const { return allocations.load(); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // This form reports failure as null, and an exception leaving a noexcept function would end
    // the program.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }

// Memory from malloc and from aligned_alloc is released by the same free, so the size and
// alignment that other forms receive can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
