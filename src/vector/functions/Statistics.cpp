// Statistics, search and running sums: reductions and scans on the platform
// vector layer, predicates and running maxima in loops of their own.

#include "vector/functions/LYRFreeFunctions.h"

#include "platform/accelerate/ExtremeValues.h"
#include "platform/accelerate/RunningSums.h"
#include "platform/accelerate/Sums.h"

#include <cmath>

//==============================================================================
// Reductions

void vLYR_sum (const float* x, float* out, unsigned n) { *out = accelerate::sum (x, n); }
void vLYR_sum (const double* x, double* out, unsigned n) { *out = accelerate::sum (x, n); }
// None of these reductions checks n, so the value for an empty array is whatever the platform call
// returns.
void vLYR_mean (const float* x, float* out, unsigned n) { *out = accelerate::mean (x, n); }
void vLYR_mean (const double* x, double* out, unsigned n) { *out = accelerate::mean (x, n); }
void vLYR_rms (const float* x, float* out, unsigned n) { *out = accelerate::rootMeanSquare (x, n); }
void vLYR_rms (const double* x, double* out, unsigned n) { *out = accelerate::rootMeanSquare (x, n); }
void vLYR_max (const float* x, float* out, unsigned n) { *out = accelerate::largest (x, n); }
void vLYR_max (const double* x, double* out, unsigned n) { *out = accelerate::largest (x, n); }
void vLYR_min (const float* x, float* out, unsigned n) { *out = accelerate::smallest (x, n); }
void vLYR_min (const double* x, double* out, unsigned n) { *out = accelerate::smallest (x, n); }
// Compares absolute values, unlike vLYR_max: for -3 and 2 this gives 3 where vLYR_max gives 2.
void vLYR_maxMag (const float* x, float* out, unsigned n) { *out = accelerate::largestMagnitude (x, n); }
void vLYR_maxMag (const double* x, double* out, unsigned n) { *out = accelerate::largestMagnitude (x, n); }

//==============================================================================
// Index scans

namespace
{
// Any value other than vLYR_Index_First selects the last occurrence.
accelerate::Occurrence occurrence (vLYR_Index_Location where)
{
    return where == vLYR_Index_First ? accelerate::Occurrence::first : accelerate::Occurrence::last;
}

// Both pointers are written unconditionally, so a caller that wants just the value or just the
// index must still supply the other.
template <typename T>
void write (accelerate::Located<T> found, T* value, int* index)
{
    *value = found.value;
    *index = found.index;
}
}

// The location argument matters when the maximum occurs more than once: in 5, 1, 5 the first
// occurrence is index 0 and the last is index 2.
void vLYR_maxIndex (const float* x, float* max, int* index, vLYR_Index_Location where, unsigned n) { write (accelerate::largestAt (x, n, occurrence (where)), max, index); }
void vLYR_maxIndex (const double* x, double* max, int* index, vLYR_Index_Location where, unsigned n) { write (accelerate::largestAt (x, n, occurrence (where)), max, index); }
void vLYR_maxMagIndex (const float* x, float* max, int* index, vLYR_Index_Location where, unsigned n) { write (accelerate::largestMagnitudeAt (x, n, occurrence (where)), max, index); }
void vLYR_maxMagIndex (const double* x, double* max, int* index, vLYR_Index_Location where, unsigned n) { write (accelerate::largestMagnitudeAt (x, n, occurrence (where)), max, index); }
// There is no location argument for minima, so which of several equal elements is reported follows
// from smallestAt's own default.
void vLYR_minIndex (const float* x, float* min, int* index, unsigned n) { write (accelerate::smallestAt (x, n), min, index); }
void vLYR_minIndex (const double* x, double* min, int* index, unsigned n) { write (accelerate::smallestAt (x, n), min, index); }

//==============================================================================
// Predicates: element by element from index 0, stopping at the first element
// that decides the answer.

namespace
{
// -0 counts as zero, a NaN makes the answer false, and an empty array is all zero.
template <typename T>
bool allZero (const T* x, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        if (! (x[i] == T (0)))
            return false;
    return true;
}

// Compares values, not bit patterns: +0 equals -0, while a NaN equals nothing, so an array holding
// one is not even equal to itself. Two empty arrays are equal.
template <typename T>
bool allEqual (const T* a, const T* b, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        if (! (a[i] == b[i]))
            return false;
    return true;
}

// Infinities do not count as NaN, and an empty array gives false.
template <typename T>
bool anyNaN (const T* x, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        if (std::isnan (x[i]))
            return true;
    return false;
}
}

bool vLYR_isZero (const float* x, unsigned n) { return allZero (x, n); }
bool vLYR_isZero (const double* x, unsigned n) { return allZero (x, n); }
bool vLYR_equals (const float* a, const float* b, unsigned n) { return allEqual (a, b, n); }
bool vLYR_equals (const double* a, const double* b, unsigned n) { return allEqual (a, b, n); }
bool vLYR_containsNaN (const float* x, unsigned n) { return anyNaN (x, n); }
bool vLYR_containsNaN (const double* x, unsigned n) { return anyNaN (x, n); }

//==============================================================================
// Running sums

void vLYR_vRunningSum (const float* x, float s, float* out, unsigned n) { accelerate::runningSum (x, s, out, n); }
// The first output is 0 and x[0] does not enter the sums: 1, 2, 3 with s = 1 gives 0, 2, 5. Use
// vLYR_vrsumMod for a sum that includes the first element.
void vLYR_vRunningSum (const double* x, double s, double* out, unsigned n) { accelerate::runningSum (x, s, out, n); }

namespace
{
/** The layer's running sum leaves its first output at 0 and ignores its
    first input: fold x[0] into x[1], run it in place with scale 1, and put
    x[0] back. */
template <typename T>
void inclusiveRunningSum (T* x, unsigned n)
{
    // A single element is already its own running sum, and the code below needs x[1] to exist.
    if (n < 2)
        return;
    // Saved now because the in-place run overwrites x[0] with 0.
    const T first = x[0];
    // Every later sum passes through x[1], so adding the first element here carries it into all of
    // them. 1, 2, 3 becomes 1, 3, 3, the run gives 0, 3, 6, and restoring x[0] gives 1, 3, 6.
    x[1] = x[1] + first;
    accelerate::runningSum (x, T (1), x, n);
    x[0] = first;
}
}

void vLYR_vrsumMod (float* x, unsigned n) { inclusiveRunningSum (x, n); }
void vLYR_vrsumMod (double* x, unsigned n) { inclusiveRunningSum (x, n); }

void vLYR_vSlideWinSum (const float* x, float* out, unsigned n, unsigned window) { accelerate::slidingWindowSum (x, out, n, window); }
void vLYR_vSlideWinSum (const double* x, double* out, unsigned n, unsigned window) { accelerate::slidingWindowSum (x, out, n, window); }

//==============================================================================
// Running maxima: out[i] is x[i] when it is greater than the running value,
// which a NaN never is (nor anything compared with a NaN running value).

namespace
{
// Forward, out[i] is the largest key of x[0] to x[i]; backward, of x[i] to x[n - 1]. For 1, 3, 2
// that is 1, 3, 3 or 3, 3, 2. Each input is read before the output at its index is written and is
// not read again, so out may be x itself.
template <typename T, class Key>
void runningMaximum (const T* x, T* out, unsigned n, bool backward, Key key)
{
    // Needed because both directions read a starting element, and n - 1 would wrap round for an
    // empty array.
    if (n == 0)
        return;

    if (! backward)
    {
        // Starting from the first key rather than from 0 keeps all-negative input correct. If that
        // first key is NaN, it stays for the whole output, whereas a NaN later on is passed over.
        T best = key (x[0]);
        out[0] = best;
        for (unsigned i = 1; i < n; ++i)
        {
            const T v = key (x[i]);
            best = v > best ? v : best;
            out[i] = best;
        }
    }
    else
    {
        T best = key (x[n - 1]);
        out[n - 1] = best;
        // The test comes before the decrement, so the body runs from n - 2 down to 0 and not at
        // all for n = 1. A test of i >= 0 would never end, since i is unsigned.
        for (unsigned i = n - 1; i-- > 0;)
        {
            const T v = key (x[i]);
            best = v > best ? v : best;
            out[i] = best;
        }
    }
}

template <typename T> T itself (T v) { return v; }
// Applied before comparing, so the running value is itself an absolute value and not the signed
// element that produced it.
template <typename T> T magnitude (T v) { return std::fabs (v); }
}

// The key's type is spelled out because a bare template name gives the compiler nothing to deduce
// Key from.
void vLYR_vRunningMax (const float* x, float* out, unsigned n, bool backward) { runningMaximum (x, out, n, backward, itself<float>); }
void vLYR_vRunningMax (const double* x, double* out, unsigned n, bool backward) { runningMaximum (x, out, n, backward, itself<double>); }
// For -4, 2 the forward result is 4, 4, where vLYR_vRunningMax gives -4, 2.
void vLYR_vRunningMaxMag (const float* x, float* out, unsigned n, bool backward) { runningMaximum (x, out, n, backward, magnitude<float>); }
void vLYR_vRunningMaxMag (const double* x, double* out, unsigned n, bool backward) { runningMaximum (x, out, n, backward, magnitude<double>); }
