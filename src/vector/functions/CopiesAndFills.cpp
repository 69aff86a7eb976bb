// Copies, moves, clears, fills, reversal and circular shift.

#include "vector/functions/LYRFreeFunctions.h"

#include "platform/accelerate/ArrayCopies.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace
{
// The blocks must not overlap, since memcpy is undefined then; moveBlock takes that case.
template <typename T>
void copyBlock (const T* src, T* dst, unsigned n)
{
    // memcpy wants valid pointers even for zero bytes, so the test lets a caller pass null with n
    // = 0.
    if (n > 0)
        std::memcpy (dst, src, std::size_t (n) * sizeof (T));
}

// Setting every byte to zero gives the value 0 for the integer types it is used with.
template <typename T>
void clearBlock (T* x, unsigned n)
{
    if (n > 0)
        std::memset (x, 0, std::size_t (n) * sizeof (T));
}

template <typename T>
void moveBlock (const T* src, T* dst, unsigned n)
{
    if (n > 0)
        std::memmove (dst, src, std::size_t (n) * sizeof (T));
}

// An element loop, because memset repeats one byte and cannot write a value such as 0x0102.
template <typename T>
void fillEach (T* x, T value, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        x[i] = value;
}
}

void vLYR_vCopy (const int* src, int* dst, unsigned n) { copyBlock (src, dst, n); }
void vLYR_vCopy (const unsigned int* src, unsigned int* dst, unsigned n) { copyBlock (src, dst, n); }
void vLYR_vCopy (const unsigned long* src, unsigned long* dst, unsigned n) { copyBlock (src, dst, n); }
void vLYR_vCopy (const bool* src, bool* dst, unsigned n) { copyBlock (src, dst, n); }
void vLYR_vCopy (const char* src, char* dst, unsigned n) { copyBlock (src, dst, n); }
void vLYR_vCopy (const short* src, short* dst, unsigned n) { copyBlock (src, dst, n); }

void vLYR_vCopy (const float* src, unsigned strideSrc, float* dst, unsigned strideDst, unsigned n) { accelerate::copy (src, strideSrc, dst, strideDst, n); }
void vLYR_vCopy (const double* src, unsigned strideSrc, double* dst, unsigned strideDst, unsigned n) { accelerate::copy (src, strideSrc, dst, strideDst, n); }

// The arrays may overlap in either direction, so samples can be shifted within one buffer.
void vLYR_vMove (const float* src, float* dst, unsigned n) { moveBlock (src, dst, n); }
void vLYR_vMove (const double* src, double* dst, unsigned n) { moveBlock (src, dst, n); }

void vLYR_vClr (int* x, unsigned n) { clearBlock (x, n); }
void vLYR_vClr (unsigned int* x, unsigned n) { clearBlock (x, n); }
void vLYR_vClr (char* x, unsigned n) { clearBlock (x, n); }
void vLYR_vClr (short* x, unsigned n) { clearBlock (x, n); }
void vLYR_vClr (float* x, int stride, unsigned n) { accelerate::clear (x, stride, n); }
void vLYR_vClr (double* x, int stride, unsigned n) { accelerate::clear (x, stride, n); }

void vLYR_vFill (int* x, int value, unsigned n) { accelerate::fill (x, value, n); }
void vLYR_vFill (unsigned int* x, unsigned int value, unsigned n) { fillEach (x, value, n); }
void vLYR_vFill (short* x, short value, unsigned n) { fillEach (x, value, n); }

void vLYR_vFill (char* x, char value, unsigned n)
{
    // A char is one byte, so memset can write any value: −1 is stored as 0xFF and reads back
    // unchanged.
    if (n > 0)
        std::memset (x, value, n);
}

// The cast treats out as 2n plain values, so LYRComplex must stay exactly two values of its type,
// without padding or further members.
void vLYR_vRealToComplex (const float* re, const float* im, LYRComplex<float>* out, unsigned n) { accelerate::interleave (re, im, reinterpret_cast<float*> (out), n); }
void vLYR_vRealToComplex (const double* re, const double* im, LYRComplex<double>* out, unsigned n) { accelerate::interleave (re, im, reinterpret_cast<double*> (out), n); }
void vLYR_vReverse (float* x, unsigned n) { accelerate::reverse (x, n); }
void vLYR_vReverse (double* x, unsigned n) { accelerate::reverse (x, n); }

//==============================================================================

namespace
{
/** Whether [a, a + n) and [b, b + n) share an element, or a and b are the
    same address. */
template <typename T>
bool overlap (const T* a, const T* b, unsigned n)
{
    // Relational comparison of pointers into different arrays has no specified result; integers
    // can be compared and subtracted.
    const auto first = reinterpret_cast<std::uintptr_t> (a);
    const auto second = reinterpret_cast<std::uintptr_t> (b);
    const std::uintptr_t bytes = std::uintptr_t (n) * sizeof (T);
    // Holds for n = 0 too, so equal pointers count as overlapping even when empty.
    if (first == second)
        return true;
    // The smaller address is subtracted, so the unsigned difference cannot wrap. Four floats take
    // 16 bytes: a distance of 12 overlaps, 16 does not.
    return first < second ? second - first < bytes : first - second < bytes;
}
}

// Moves elements towards higher indices and wraps the tail to the front: a b c d e with shift 2
// becomes d e a b c.
template <typename T>
void vLYR_vCircShift (const T* src, unsigned shift, T* dst, unsigned n)
{
    // Tested before anything is written, as the second copy still reads src after the first has
    // filled part of dst.
    if (overlap (src, dst, n))
        throw std::runtime_error ("Overlapping arrays in vLYR_vCircShift");
    // The shift is not reduced modulo n: from n upwards dst keeps its former contents. The return
    // also keeps n − shift from wrapping below zero.
    if (shift >= n)
        return;
    // In the example, a b c go to dst[2] onwards, then d e to dst[0]. With shift 0 the second copy
    // has nothing to do.
    copyBlock (src, dst + shift, n - shift);
    copyBlock (src + (n - shift), dst, shift);
}

// The template body lives in this source file, so other sources can link only against the types
// instantiated here.
template void vLYR_vCircShift<float> (const float*, unsigned, float*, unsigned);
template void vLYR_vCircShift<double> (const double*, unsigned, double*, unsigned);
