#pragma once

// Counts heap allocations and frees made by the calling thread while it asks
// for it.
//
// Include this header in exactly ONE source file of a test executable: it
// replaces the global operator new and delete of that executable (plain,
// array, aligned and non-throwing forms: a block from any form may be freed
// by any delete, so none may be left to the runtime's own allocator).
//
//   swivel_test::countingAllocations = true;
//   ... code that must neither allocate nor free ...
//   swivel_test::countingAllocations = false;
//   EXPECT_EQ (swivel_test::allocationsCounted, 0);
//   EXPECT_EQ (swivel_test::freesCounted, 0);

#include <cstdlib>
#include <new>

namespace swivel_test
{
inline thread_local bool countingAllocations = false;
inline thread_local int allocationsCounted = 0;
inline thread_local int freesCounted = 0;

// Set to k while counting to see how code copes when the heap runs out: k
// more allocations succeed, the next one throws std::bad_alloc (once: the
// setting then returns to -1).
inline thread_local int allocationsBeforeFailure = -1;

inline void* countedAllocation (std::size_t size)
{
    if (countingAllocations)
    {
        ++allocationsCounted;
        if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0)
            throw std::bad_alloc();
    }
    if (void* block = std::malloc (size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

inline void* countedAlignedAllocation (std::size_t size, std::align_val_t alignment)
{
    if (countingAllocations)
        ++allocationsCounted;
    const auto bytes = static_cast<std::size_t> (alignment);
    const auto rounded = (size + bytes - 1) / bytes * bytes;
    if (void* block = std::aligned_alloc (bytes, rounded == 0 ? bytes : rounded))
        return block;
    throw std::bad_alloc();
}

template <typename Allocate>
void* withoutThrowing (Allocate allocate) noexcept
{
    try
    {
        return allocate();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

inline void countedFree (void* block) noexcept
{
    if (block != nullptr && countingAllocations)
        ++freesCounted;
    std::free (block);
}

// Allocates and frees one int through a pointer the optimiser cannot follow,
// so that a check of the counter itself is never compiled away (a new
// expression whose result is deleted unused may be elided).
inline void allocateAndFreeOneInt()
{
    static int* volatile escaped = nullptr;
    escaped = new int (3);
    delete escaped;
}
} // namespace swivel_test

void* operator new (std::size_t size) { return swivel_test::countedAllocation (size); }
void* operator new[] (std::size_t size) { return swivel_test::countedAllocation (size); }
void* operator new (std::size_t size, std::align_val_t a) { return swivel_test::countedAlignedAllocation (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return swivel_test::countedAlignedAllocation (size, a); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return swivel_test::withoutThrowing ([size] { return swivel_test::countedAllocation (size); });
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return swivel_test::withoutThrowing ([size] { return swivel_test::countedAllocation (size); });
}
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return swivel_test::withoutThrowing ([size, a] { return swivel_test::countedAlignedAllocation (size, a); });
}
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return swivel_test::withoutThrowing ([size, a] { return swivel_test::countedAlignedAllocation (size, a); });
}
void operator delete (void* block) noexcept { swivel_test::countedFree (block); }
void operator delete[] (void* block) noexcept { swivel_test::countedFree (block); }
void operator delete (void* block, std::size_t) noexcept { swivel_test::countedFree (block); }
void operator delete[] (void* block, std::size_t) noexcept { swivel_test::countedFree (block); }
void operator delete (void* block, std::align_val_t) noexcept { swivel_test::countedFree (block); }
void operator delete[] (void* block, std::align_val_t) noexcept { swivel_test::countedFree (block); }
void operator delete (void* block, std::size_t, std::align_val_t) noexcept { swivel_test::countedFree (block); }
void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept { swivel_test::countedFree (block); }
void operator delete (void* block, const std::nothrow_t&) noexcept { swivel_test::countedFree (block); }
void operator delete[] (void* block, const std::nothrow_t&) noexcept { swivel_test::countedFree (block); }
void operator delete (void* block, std::align_val_t, const std::nothrow_t&) noexcept { swivel_test::countedFree (block); }
void operator delete[] (void* block, std::align_val_t, const std::nothrow_t&) noexcept { swivel_test::countedFree (block); }
