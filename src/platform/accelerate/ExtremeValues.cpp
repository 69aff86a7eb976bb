#include "platform/accelerate/ExtremeValues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace accelerate
{
namespace
{
// Each search is a search for the largest key: the element itself, its
// negation (for the smallest element) or its magnitude. The scan starts from
// `bound` in key space; `fromKey` turns a key back into a result.

struct LargestValue
{
    template <typename T> static T key (T v) { return v; }
    template <typename T> static T bound() { return -std::numeric_limits<T>::infinity(); }
    template <typename T> static T fromKey (T k) { return k; }
};

struct SmallestValue
{
    template <typename T> static T key (T v) { return -v; }
    template <typename T> static T bound() { return -std::numeric_limits<T>::infinity(); }
    template <typename T> static T fromKey (T k) { return -k; }
};

struct LargestMagnitude
{
    template <typename T> static T key (T v) { return std::fabs (v); }
    template <typename T> static T bound() { return T (0); }
    template <typename T> static T fromKey (T k) { return k; }
};

/** The largest key over n elements, ignoring NaN, never below the bound.
    Sixteen registers' worth of running maxima, updated element-wise so that
    the compiler keeps them in vectors (maxps: the same strict comparison),
    then halved pairwise. */
template <class Search, typename T>
T largestKey (const T* x, std::size_t n)
{
    constexpr std::size_t lanes = 256 / sizeof (T);
    T best[lanes];
    std::fill (best, best + lanes, Search::template bound<T>());

    const std::size_t whole = n - n % lanes;
    for (std::size_t i = 0; i < whole; i += lanes)
        for (std::size_t j = 0; j < lanes; ++j)
        {
            const T v = Search::key (x[i + j]);
            best[j] = v > best[j] ? v : best[j];
        }

    for (std::size_t width = lanes / 2; width > 0; width /= 2)
        for (std::size_t j = 0; j < width; ++j)
            best[j] = best[j + width] > best[j] ? best[j + width] : best[j];

    T result = best[0];
    for (std::size_t i = whole; i < n; ++i)
    {
        const T v = Search::key (x[i]);
        result = v > result ? v : result;
    }
    return result;
}

constexpr std::size_t blockLength = 1024;

/** Index of the first (or last) element whose key equals the largest key, or
    −1 when no key is beyond the bound. Blocks are measured vectorised; only the
    block holding the answer is searched element by element. */
/** The scan as stated, element by element: for short arrays it is quicker
    than measuring blocks first. */
template <class Search, typename T>
long scanForLargestKey (const T* x, std::size_t n, Occurrence which)
{
    T best = Search::template bound<T>();
    long at = -1;
    if (which == Occurrence::first)
    {
        for (std::size_t i = 0; i < n; ++i)
            if (Search::key (x[i]) > best)
                best = Search::key (x[i]), at = long (i);
    }
    else
    {
        for (std::size_t i = n; i-- > 0;)
            if (Search::key (x[i]) > best)
                best = Search::key (x[i]), at = long (i);
    }
    return at;
}

constexpr std::size_t shortArray = 128;

template <class Search, typename T>
long locateLargestKey (const T* x, std::size_t n, Occurrence which)
{
    if (n < shortArray)
        return scanForLargestKey<Search> (x, n, which);

    const T bound = Search::template bound<T>();
    T best = bound;
    std::size_t bestBlock = 0;
    bool found = false;

    for (std::size_t start = 0; start < n; start += blockLength)
    {
        const T m = largestKey<Search> (x + start, std::min (blockLength, n - start));
        const bool beyond = m > best || (which == Occurrence::last && m == best && m > bound);
        if (beyond)
        {
            best = m;
            bestBlock = start;
            found = true;
        }
    }

    if (! found)
        return -1;

    const std::size_t end = std::min (bestBlock + blockLength, n);
    if (which == Occurrence::first)
    {
        for (std::size_t i = bestBlock; i < end; ++i)
            if (Search::key (x[i]) == best)
                return long (i);
    }
    else
    {
        for (std::size_t i = end; i-- > bestBlock;)
            if (Search::key (x[i]) == best)
                return long (i);
    }
    return -1;
}

template <class Search, typename T>
Located<T> locate (const T* x, unsigned n, Occurrence which)
{
    const T none = Search::fromKey (Search::template bound<T>());
    if (n == 0)
        return { none, -1 };

    const long at = locateLargestKey<Search> (x, n, which);
    if (at < 0)
        return { none, which == Occurrence::first ? 0 : int (n - 1) };
    // The element itself, so that a zero keeps its sign.
    return { Search::fromKey (Search::key (x[at])), int (at) };
}

/** The extreme value alone. Equal keys are equal values except for the two
    zeros: when the answer is zero, the first zero met decides its sign. */
template <class Search, typename T>
T extreme (const T* x, unsigned n)
{
    const T best = largestKey<Search> (x, n);
    if (best == T (0))
        return locate<Search> (x, n, Occurrence::first).value;
    return Search::fromKey (best);
}
}

float largest (const float* x, unsigned n) { return extreme<LargestValue> (x, n); }
double largest (const double* x, unsigned n) { return extreme<LargestValue> (x, n); }
float smallest (const float* x, unsigned n) { return extreme<SmallestValue> (x, n); }
double smallest (const double* x, unsigned n) { return extreme<SmallestValue> (x, n); }
float largestMagnitude (const float* x, unsigned n) { return extreme<LargestMagnitude> (x, n); }
double largestMagnitude (const double* x, unsigned n) { return extreme<LargestMagnitude> (x, n); }

Located<float> largestAt (const float* x, unsigned n, Occurrence which) { return locate<LargestValue> (x, n, which); }
Located<double> largestAt (const double* x, unsigned n, Occurrence which) { return locate<LargestValue> (x, n, which); }
Located<float> largestMagnitudeAt (const float* x, unsigned n, Occurrence which) { return locate<LargestMagnitude> (x, n, which); }
Located<double> largestMagnitudeAt (const double* x, unsigned n, Occurrence which) { return locate<LargestMagnitude> (x, n, which); }
Located<float> smallestAt (const float* x, unsigned n) { return locate<SmallestValue> (x, n, Occurrence::first); }
Located<double> smallestAt (const double* x, unsigned n) { return locate<SmallestValue> (x, n, Occurrence::first); }

}
