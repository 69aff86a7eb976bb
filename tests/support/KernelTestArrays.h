#pragma once

// Arrays for kernel tests: aligned scratch that can be moved off the
// alignment by whole elements, and arrays fenced by inaccessible pages.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace swivel_test
{
/** 64-byte aligned scratch; at(offset) moves the start by whole elements. */
template <typename T>
class AlignedBuffer
{
public:
    explicit AlignedBuffer (size_t n) : storage (n + 64 / sizeof (T) + 2) {}

    T* at (unsigned offset)
    {
        auto base = reinterpret_cast<std::uintptr_t> (storage.data());
        auto aligned = (base + 63) & ~std::uintptr_t (63);
        return reinterpret_cast<T*> (aligned) + offset;
    }

    /** Copies values to at(offset) and returns that pointer. */
    T* place (const std::vector<T>& values, unsigned offset)
    {
        T* p = at (offset);
        std::copy (values.begin(), values.end(), p);
        return p;
    }

private:
    std::vector<T> storage;
};

/** n elements between two inaccessible pages: ending exactly at the upper
    one (atEnd) or starting exactly after the lower one. Touching anything
    outside the n elements faults. */
template <typename T>
class GuardedArray
{
public:
    GuardedArray (size_t n, bool atEnd)
    {
        const size_t page = size_t (sysconf (_SC_PAGESIZE));
        dataBytes = ((n * sizeof (T) + page - 1) / page) * page;
        if (dataBytes == 0)
            dataBytes = page;
        total = dataBytes + 2 * page;
        void* m = mmap (nullptr, total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        base = static_cast<char*> (m);
        mprotect (base + page, dataBytes, PROT_READ | PROT_WRITE);
        char* first = atEnd ? base + page + dataBytes - n * sizeof (T) : base + page;
        data = reinterpret_cast<T*> (first);
    }

    GuardedArray (const std::vector<T>& values, bool atEnd) : GuardedArray (values.size(), atEnd)
    {
        std::copy (values.begin(), values.end(), data);
    }

    ~GuardedArray() { munmap (base, total); }
    GuardedArray (const GuardedArray&) = delete;
    GuardedArray& operator= (const GuardedArray&) = delete;

    T* data = nullptr;

private:
    char* base = nullptr;
    size_t total = 0, dataBytes = 0;
};

} // namespace swivel_test
