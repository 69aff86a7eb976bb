#include "platform/accelerate/Rounding.h"

#include <cmath>
#include <cstddef>

namespace accelerate
{
namespace
{
// Below `exact` a value converts to int and back exactly as its truncation,
// which the vector loop uses. Every float from 2^23 up is whole; doubles from
// 2^31 to 2^52 are neither small enough nor necessarily whole, and a second,
// scalar pass (taken only when such values occur) rounds them.

struct Down
{
    template <typename T> static T fromTruncation (T v, T whole) { return whole - (v < whole ? T (1) : T (0)); }
    template <typename T> static T large (T v) { return v; }
    template <typename T> static T byLibrary (T v) { return std::floor (v); }
    static constexpr bool keepsSign = true;
};

struct Nearest
{
    template <typename T> static T fromTruncation (T v, T whole)
    {
        const T fraction = v - whole;
        whole += fraction >= T (0.5) ? T (1) : T (0);
        whole -= fraction <= T (-0.5) ? T (1) : T (0);
        return whole;
    }
    template <typename T> static T large (T v) { return v; }
    /** From the truncation, which is exact in every rounding mode (the
        library's round may be expanded inline in a way that is not). */
    template <typename T> static T byLibrary (T v) { return fromTruncation (v, std::trunc (v)); }
    static constexpr bool keepsSign = true;
};

struct Fraction
{
    template <typename T> static T fromTruncation (T v, T whole) { return v - whole; }
    template <typename T> static T large (T v) { return v - v; }
    template <typename T> static T byLibrary (T v) { return v - std::trunc (v); }
    static constexpr bool keepsSign = false;
};

template <typename T>
struct Limits
{
    T exact;    // 2^23 (float) or 2^31 (double)
    T allWhole; // 2^23 (float) or 2^52 (double)
};

/** Whether any element lies between the two limits (neither converted
    exactly nor whole). A reduction of its own, counted in T (which stays
    non-zero once it is), so that it vectorises. */
template <typename T>
bool anyBetween (const T* a, unsigned n, Limits<T> limits)
{
    T count = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const T size = std::fabs (a[i]);
        count += (size >= limits.exact) & (size < limits.allWhole) ? T (1) : T (0);
    }
    return count != T (0);
}

/** The vector pass; values between the limits are left as they are. The
    limits arrive as an argument the compiler does not see through, so that it
    keeps the selections ahead of the conversion. */
template <class Rule, typename T>
[[gnu::noipa]] void roundSmall (const T* a, T* out, unsigned n, Limits<T> limits)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const T v = a[i];
        const T size = std::fabs (v);
        const bool small = size < limits.exact;
        const bool middle = ! small && size < limits.allWhole;
        const T safe = small ? v : T (0);
        T r = Rule::fromTruncation (safe, std::copysign (T (int (safe)), v)); // trunc keeps the sign
        if constexpr (Rule::keepsSign)
            r = std::copysign (r, v);
        out[i] = small ? r : (middle ? v : Rule::large (v));
    }
}

template <class Rule, typename T>
void roundEach (const T* a, T* out, unsigned n)
{
    const Limits<T> limits = sizeof (T) == 4 ? Limits<T> { T (0x1p23), T (0x1p23) } : Limits<T> { T (0x1p31), T (0x1p52) };
    const bool between = sizeof (T) == 8 && anyBetween (a, n, limits);
    roundSmall<Rule> (a, out, n, limits);
    if (! between)
        return;
    for (std::size_t i = 0; i < n; ++i)
    {
        const T size = std::fabs (out[i]);
        if (size >= limits.exact && size < limits.allWhole)
            out[i] = Rule::byLibrary (out[i]);
    }
}
}

void roundDown (const float* a, float* out, unsigned n) { roundEach<Down> (a, out, n); }
void roundDown (const double* a, double* out, unsigned n) { roundEach<Down> (a, out, n); }
void roundToNearest (const float* a, float* out, unsigned n) { roundEach<Nearest> (a, out, n); }
void roundToNearest (const double* a, double* out, unsigned n) { roundEach<Nearest> (a, out, n); }
void fractionalPart (const float* a, float* out, unsigned n) { roundEach<Fraction> (a, out, n); }
void fractionalPart (const double* a, double* out, unsigned n) { roundEach<Fraction> (a, out, n); }

}
