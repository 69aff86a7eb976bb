/*
 * Adds up arrays, plain or squared, through one shared partial-sum loop, and derives the mean and
 * the root mean square from those totals. The templates hold the arithmetic once; the float and
 * double overloads at the end only choose the type.
 */
#include "platform/accelerate/Sums.h"

#include "platform/accelerate/PartialSums.h"

#include <cmath>

namespace accelerate
{
namespace
{
template <typename T>
T sumOf (const T* x, unsigned n)
{
    return detail::partialSums<detail::sumChains<T>> (x, n, [] (T v) { return v; });
}

template <typename T>
T sumOfSquaresOf (const T* x, unsigned n)
{
    return detail::partialSums<detail::sumChains<T>> (x, n, [] (T v) { return v * v; });
}

template <typename T>
T meanOf (const T* x, unsigned n)
{
    return n == 0 ? T (0) : sumOf (x, n) / T (n);
}

template <typename T>
T rootMeanSquareOf (const T* x, unsigned n)
{
    // n = 0 is answered first because 0 / 0 would give NaN. For x = {3, 4} the squares add to 25,
    // 25 / 2 is 12.5 and the root is about 3.54.
    return n == 0 ? T (0) : std::sqrt (sumOfSquaresOf (x, n) / T (n));
}
}

float sum (const float* x, unsigned n) { return sumOf (x, n); }
double sum (const double* x, unsigned n) { return sumOf (x, n); }
float sumOfSquares (const float* x, unsigned n) { return sumOfSquaresOf (x, n); }
double sumOfSquares (const double* x, unsigned n) { return sumOfSquaresOf (x, n); }
float mean (const float* x, unsigned n) { return meanOf (x, n); }
double mean (const double* x, unsigned n) { return meanOf (x, n); }
float rootMeanSquare (const float* x, unsigned n) { return rootMeanSquareOf (x, n); }
double rootMeanSquare (const double* x, unsigned n) { return rootMeanSquareOf (x, n); }

}
