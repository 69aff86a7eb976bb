#pragma once

// How far a float or double result lies from an exact (long double) value, in
// units in the last place of the result's type: the spacing of T at the
// exact value, the subnormal spacing at the bottom.
//
//   EXPECT_LE (swivel_test::ulpDistance (got, sinl (x)), 1.0);

#include <algorithm>
#include <cmath>
#include <limits>

namespace swivel_test
{
/** 0 when both are NaN or both the same infinity; infinite when only one is
    NaN or infinite. */
template <typename T>
double ulpDistance (T got, long double exact)
{
    if (std::isnan (exact) || std::isnan (got))
        return std::isnan (exact) && std::isnan (got) ? 0.0 : INFINITY;
    if (std::isinf (exact) || std::isinf (got))
        return (long double) got == exact ? 0.0 : INFINITY;
    const int exponent = exact == 0 ? std::numeric_limits<T>::min_exponent : std::max (std::ilogb (exact) + 1, std::numeric_limits<T>::min_exponent);
    const long double spacing = std::ldexp ((long double) 1, exponent - std::numeric_limits<T>::digits);
    return double (std::fabs ((long double) got - exact) / spacing);
}
} // namespace swivel_test
