#pragma once

#include "vector/LYRTierChoice.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

/** An owning, fixed-size buffer allocated at the alignment of the active
    kernel tier, so that the kernels take their aligned paths on it.

    Copies are deep. Assigning an array of the same size copies into the
    existing buffer and never allocates (safe on the audio thread); assigning
    one of another size releases the buffer and allocates anew. The size
    changes only through assignment, allocateArray() and freeArray().

    Instantiated for float, double, unsigned int, int, char and short. */
template <typename T>
class LYRArray
{
public:
    /** Read-only random-access iterator. */
    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        explicit const_iterator (const T* p) : ptr (p) {}

        reference operator*() const { return *ptr; }
        pointer operator->() const { return ptr; }
        reference operator[] (difference_type k) const { return ptr[k]; }
        const_iterator& operator++()
        {
            ++ptr;
            return *this;
        }
        const_iterator operator++ (int)
        {
            auto old = *this;
            ++ptr;
            return old;
        }
        const_iterator& operator--()
        {
            --ptr;
            return *this;
        }
        const_iterator operator-- (int)
        {
            auto old = *this;
            --ptr;
            return old;
        }
        const_iterator& operator+= (difference_type k)
        {
            ptr += k;
            return *this;
        }
        const_iterator& operator-= (difference_type k)
        {
            ptr -= k;
            return *this;
        }
        friend const_iterator operator+ (const_iterator it, difference_type k) { return it += k; }
        friend const_iterator operator+ (difference_type k, const_iterator it) { return it += k; }
        friend const_iterator operator- (const_iterator it, difference_type k) { return it -= k; }
        friend difference_type operator- (const_iterator a, const_iterator b) { return a.ptr - b.ptr; }
        friend auto operator<=> (const_iterator a, const_iterator b) = default;

    private:
        const T* ptr = nullptr;
    };

    LYRArray() = default;

    /** size elements, every byte 0 when zero is true (else indeterminate). */
    LYRArray (unsigned int size, bool zero)
    {
        allocate (size);
        if (zero)
            clear();
    }

    /** size elements, each set to value. */
    LYRArray (unsigned int size, const T& value)
    {
        allocate (size);
        if (size > 0)
            fill (value);
    }

    LYRArray (const LYRArray& other)
    {
        allocate (other.mSize);
        copyElementsFrom (other);
    }

    LYRArray& operator= (const LYRArray& other)
    {
        if (this == &other)
            return *this;

        if (mSize != other.mSize)
        {
            release();
            allocate (other.mSize);
        }
        copyElementsFrom (other);
        return *this;
    }

    ~LYRArray() { release(); }

    /** Releases the buffer and allocates count elements (not zeroed).
        Returns 1 for count 0 (the array is left empty), else 0. */
    int allocateArray (unsigned int count)
    {
        release();
        if (count == 0)
            return 1;
        allocate (count);
        return 0;
    }

    void freeArray() { release(); }

    /** Sets every byte to 0. */
    void clear()
    {
        if (mSize > 0)
            std::memset (mData, 0, byteCount (mSize));
    }

    /** Sets every element to value. */
    void fill (T value);

    T& operator[] (std::size_t i) { return mData[i]; }
    const T& operator[] (std::size_t i) const { return mData[i]; }

    T& at (std::size_t i)
    {
        checkIndex (i);
        return mData[i];
    }

    const T& at (std::size_t i) const
    {
        checkIndex (i);
        return mData[i];
    }

    operator T*() & { return mData; }
    operator const T*() const& { return mData; }

    T* data() { return mData; }
    const T* data() const { return mData; }
    unsigned int size() const { return mSize; }
    bool empty() const { return mSize == 0; }

    const_iterator begin() const { return const_iterator (mData); }
    const_iterator end() const { return const_iterator (mData + mSize); }

    /** Copies of the first and last element; the array must not be empty. */
    T front() const { return mData[0]; }
    T back() const { return mData[mSize - 1]; }

private:
    static std::size_t byteCount (unsigned int count) { return std::size_t (count) * sizeof (T); }

    void allocate (unsigned int count)
    {
        if (count == 0)
            return;

        void* p = nullptr;
        if (posix_memalign (&p, vLYR_tier().getAlignment(), byteCount (count)) != 0)
            throw std::bad_alloc();

        mData = static_cast<T*> (p);
        mSize = count;
    }

    void release()
    {
        mSize = 0;
        std::free (mData);
        mData = nullptr;
    }

    void copyElementsFrom (const LYRArray& other)
    {
        if (mSize > 0)
            std::memcpy (mData, other.mData, byteCount (mSize));
    }

    void checkIndex (std::size_t i) const
    {
        if (i >= mSize)
            throw std::out_of_range ("LYRArray::at() : index is out of range");
    }

    unsigned int mSize = 0;
    T* mData = nullptr;
};

template <typename T>
void LYRArray<T>::fill (T value)
{
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
    {
        vLYR_tier().vFill (mData, value, mSize);
    }
    else if constexpr (std::is_same_v<T, char>)
    {
        if (mSize > 0)
            std::memset (mData, static_cast<unsigned char> (value), mSize);
    }
    else
    {
        for (unsigned int i = 0; i < mSize; ++i)
            mData[i] = value;
    }
}

extern template class LYRArray<float>;
extern template class LYRArray<double>;
extern template class LYRArray<unsigned int>;
extern template class LYRArray<int>;
extern template class LYRArray<char>;
extern template class LYRArray<short>;
