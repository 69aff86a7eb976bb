#pragma once

// Arrays for kernel tests: aligned scratch that can be moved off the
// alignment by whole elements, and (from GuardedArray.h) arrays fenced by
// inaccessible pages.

#include "support/GuardedArray.h"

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

} // namespace swivel_test
