#pragma once

// n elements between two inaccessible pages: ending exactly at the upper one
// (atEnd) or starting exactly after the lower one. Touching anything outside
// the n elements faults, so a test that runs to its end shows that the code
// under test stayed inside its arrays. With n = 0 the pointer is the first
// inaccessible byte (atEnd) or the first byte after the lower guard.
//
//   swivel_test::GuardedArray<float> x (values, true);
//   vLYR_sum (x.data, &total, unsigned (values.size()));

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace swivel_test
{
template <typename T>
class GuardedArray
{
public:
    GuardedArray (std::size_t n, bool atEnd)
    {
        const std::size_t page = std::size_t (sysconf (_SC_PAGESIZE));
        dataBytes = std::max (page, ((n * sizeof (T) + page - 1) / page) * page);
        total = dataBytes + 2 * page;
        void* m = mmap (nullptr, total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        base = static_cast<char*> (m);
        if (mprotect (base + page, dataBytes, PROT_READ | PROT_WRITE) != 0)
        {
            munmap (base, total);
            throw std::bad_alloc();
        }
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
    std::size_t total = 0, dataBytes = 0;
};
} // namespace swivel_test
