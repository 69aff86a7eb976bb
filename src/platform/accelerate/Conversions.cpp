#include "platform/accelerate/Conversions.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace accelerate
{
namespace
{
/** An integer type's range as seen from the floating-point type T: every
    value in [lowest, highest] converts to the integer type exactly as its
    truncation, and every value at or above `beyond` stands for the type's
    maximum (for float to int the maximum itself is not a float). */
template <typename T>
struct IntegerRange
{
    T lowest;
    T highest;
    T beyond;
};

template <typename T, typename Int>
IntegerRange<T> rangeOf()
{
    const double top = double (std::numeric_limits<Int>::max());
    T highest = T (top); // rounded up for float and int: 2^31
    if (double (highest) > top)
        highest = std::nextafter (highest, T (0));
    return { T (std::numeric_limits<Int>::min()), highest, T (top + 1.0) };
}

/** Limits v to the range and converts it toward zero (NaN gives lowest). */
template <typename T, typename Int>
Int truncatedInRange (T v, const IntegerRange<T>& range)
{
    T limited = v > range.lowest ? v : range.lowest;
    limited = limited < range.highest ? limited : range.highest;
    return Int (int (limited));
}

/** The same, then one step away from zero when the dropped fraction is at
    least one half. The fraction is exact: below 2^23 (2^52) the truncation
    converts back exactly, above it the value has no fraction. */
template <typename T, typename Int>
Int roundedInRange (T v, const IntegerRange<T>& range)
{
    T limited = v > range.lowest ? v : range.lowest;
    limited = limited < range.highest ? limited : range.highest;
    T whole = T (int (limited));
    const T fraction = limited - whole;
    whole += fraction >= T (0.5) ? T (1) : T (0);
    whole -= fraction <= T (-0.5) ? T (1) : T (0);
    return Int (int (whole));
}

/** The conversion loops take the range as an argument the compiler does not
    see through (noipa): with constant bounds it would turn the limiting into
    selections among converted constants and lose the plain min, max and
    convert instructions. NaN gives 0, values at or beyond the top the
    maximum. */
template <bool Nearest, typename T, typename Int>
[[gnu::noipa]] void convertLimited (const T* src, Int* dst, unsigned n, IntegerRange<T> range)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const T v = src[i];
        Int r = Nearest ? roundedInRange<T, Int> (v, range) : truncatedInRange<T, Int> (v, range);
        r = v >= range.beyond ? std::numeric_limits<Int>::max() : r;
        dst[i] = v == v ? r : Int (0);
    }
}

template <bool Nearest, typename T, typename Int>
void convertToInteger (const T* src, Int* dst, unsigned n)
{
    convertLimited<Nearest> (src, dst, n, rangeOf<T, Int>());
}

template <typename T>
void truncateStrided (const T* src, std::ptrdiff_t srcStride, int* dst, std::ptrdiff_t dstStride, unsigned n)
{
    const auto range = rangeOf<T, int>();
    for (std::ptrdiff_t k = 0; k < std::ptrdiff_t (n); ++k)
    {
        const T v = src[k * srcStride];
        const int r = v >= range.beyond ? std::numeric_limits<int>::max() : truncatedInRange<T, int> (v, range);
        dst[k * dstStride] = v == v ? r : 0;
    }
}

template <typename From, typename To>
void convertEach (const From* src, To* dst, unsigned n)
{
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = To (src[i]);
}

template <typename From, typename To>
void convertStrided (const From* src, std::ptrdiff_t srcStride, To* dst, std::ptrdiff_t dstStride, unsigned n)
{
    for (std::ptrdiff_t k = 0; k < std::ptrdiff_t (n); ++k)
        dst[k * dstStride] = To (src[k * srcStride]);
}
}

void convert (const int* src, float* dst, unsigned n) { convertEach (src, dst, n); }
void convert (const int* src, double* dst, unsigned n) { convertEach (src, dst, n); }
void convert (const short* src, float* dst, unsigned n) { convertEach (src, dst, n); }
void convert (const short* src, double* dst, unsigned n) { convertEach (src, dst, n); }
void convert (const double* src, float* dst, unsigned n) { convertEach (src, dst, n); }
void convert (const float* src, double* dst, unsigned n) { convertEach (src, dst, n); }

void truncateToInt (const float* src, int* dst, unsigned n) { convertToInteger<false> (src, dst, n); }
void truncateToInt (const double* src, int* dst, unsigned n) { convertToInteger<false> (src, dst, n); }
void roundToInt (const float* src, int* dst, unsigned n) { convertToInteger<true> (src, dst, n); }
void roundToInt (const double* src, int* dst, unsigned n) { convertToInteger<true> (src, dst, n); }
void truncateToShort (const float* src, short* dst, unsigned n) { convertToInteger<false> (src, dst, n); }
void truncateToShort (const double* src, short* dst, unsigned n) { convertToInteger<false> (src, dst, n); }
void roundToShort (const float* src, short* dst, unsigned n) { convertToInteger<true> (src, dst, n); }
void roundToShort (const double* src, short* dst, unsigned n) { convertToInteger<true> (src, dst, n); }

void convert (const int* src, std::ptrdiff_t srcStride, float* dst, std::ptrdiff_t dstStride, unsigned n) { convertStrided (src, srcStride, dst, dstStride, n); }
void convert (const int* src, std::ptrdiff_t srcStride, double* dst, std::ptrdiff_t dstStride, unsigned n) { convertStrided (src, srcStride, dst, dstStride, n); }
void truncateToInt (const float* src, std::ptrdiff_t srcStride, int* dst, std::ptrdiff_t dstStride, unsigned n) { truncateStrided (src, srcStride, dst, dstStride, n); }
void truncateToInt (const double* src, std::ptrdiff_t srcStride, int* dst, std::ptrdiff_t dstStride, unsigned n) { truncateStrided (src, srcStride, dst, dstStride, n); }

}
