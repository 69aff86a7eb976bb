#pragma once

// Counts heap allocations made by the calling thread while it asks for it.
//
// Include this header in exactly ONE source file of a test executable: it
// replaces the global operator new and delete of that executable.
//
//   swivel_test::countingAllocations = true;
//   ... code that must not allocate ...
//   swivel_test::countingAllocations = false;
//   EXPECT_EQ (swivel_test::allocationsCounted, 0);

#include <cstdlib>
#include <new>

namespace swivel_test
{
inline thread_local bool countingAllocations = false;
inline thread_local int allocationsCounted = 0;

inline void* countedAllocation (std::size_t size)
{
    if (countingAllocations)
        ++allocationsCounted;
    if (void* block = std::malloc (size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
} // namespace swivel_test

void* operator new (std::size_t size) { return swivel_test::countedAllocation (size); }
void* operator new[] (std::size_t size) { return swivel_test::countedAllocation (size); }
void operator delete (void* block) noexcept { std::free (block); }
void operator delete[] (void* block) noexcept { std::free (block); }
void operator delete (void* block, std::size_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::size_t) noexcept { std::free (block); }
