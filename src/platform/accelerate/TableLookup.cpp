/*
 * Reads tables at fractional positions, either at the truncated index or blended between
 * neighbouring entries. The unclamped loops share one conversion from position to index, which is
 * defined for every input but knows nothing of the table's length. The clamped lookup computes its
 * own position from scale and offset and compares it with both ends before converting, so it needs
 * no limiting step.
 */
#include "platform/accelerate/TableLookup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace accelerate
{
namespace
{
/** trunc(p) as an index; NaN and values beyond ±2^62 limited first. */
template <typename T>
std::ptrdiff_t indexOf (T p)
{
    constexpr T limit = T (0x1p62);
    // The limit comes before the cast because converting a floating-point value that does not fit
    // the integer type is undefined. 2^62 is a power of two, so float and double both hold it
    // exactly.
    const T limited = p > -limit ? (p < limit ? p : limit) : -limit; // NaN gives −limit
    return p == p ? std::ptrdiff_t (limited) : 0;
}

template <typename T>
void gatherEach (const T* table, const T* pos, T* out, unsigned n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = table[indexOf (pos[i])];
}

template <typename T>
void linearEach (const T* table, const T* pos, T* out, unsigned n)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const T p = pos[i];
        const std::ptrdiff_t b = indexOf (p);
        // A NaN position reads entries 0 and 1, but a stays NaN and so does the output.
        const T a = p - T (b);
        out[i] = table[b] + a * (table[b + 1] - table[b]);
    }
}

template <typename T>
void quadraticEach (const T* table, const T* pos, T* out, unsigned n)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const T p = pos[i];
        // With b at least 1, entry b − 1 exists. Position 0.5 gives b = 1 and a = −0.5, so entries
        // 0, 1 and 2 get the weights 0.375, 0.75 and −0.125.
        const std::ptrdiff_t b = std::max<std::ptrdiff_t> (indexOf (p), 1);
        const T a = p - T (b);
        const T a2 = a * a;
        out[i] = (table[b - 1] * (a2 - a) + table[b + 1] * (a2 + a)) * T (0.5) + table[b] * (T (1) - a2);
    }
}
}

void gather (const float* table, const float* pos, float* out, unsigned n) { gatherEach (table, pos, out, n); }
void gather (const double* table, const double* pos, double* out, unsigned n) { gatherEach (table, pos, out, n); }
void interpolateLinear (const float* table, const float* pos, float* out, unsigned n) { linearEach (table, pos, out, n); }
void interpolateLinear (const double* table, const double* pos, double* out, unsigned n) { linearEach (table, pos, out, n); }
void interpolateQuadratic (const float* table, const float* pos, float* out, unsigned n) { quadraticEach (table, pos, out, n); }
void interpolateQuadratic (const double* table, const double* pos, double* out, unsigned n) { quadraticEach (table, pos, out, n); }

void lookupClamped (const float* x, float scale, float offset, const float* table, unsigned length, float* out, unsigned n)
{
    if (length == 0)
        return;
    // For length 1 top is 0, so no p reaches the middle branch and length − 2 is never computed.
    const float top = float (length - 1);
    const float first = table[0], last = table[length - 1];
    for (std::size_t i = 0; i < n; ++i)
    {
        const float p = scale * x[i] + offset;
        if (p < 0.0f)
            out[i] = first;
        else if (p < top)
        {
            // top may round up from length − 1 for long tables: q stays below it
            const std::size_t q = std::min<std::size_t> (std::size_t (p), length - 2);
            const float r = p - float (q);
            out[i] = table[q] + r * (table[q + 1] - table[q]);
        }
        else
            out[i] = last; // at or above the top, and NaN
    }
}

}
