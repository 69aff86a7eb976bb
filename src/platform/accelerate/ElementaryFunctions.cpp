/*
 * Forwards array calls for sines, exponentials, logarithms, powers and arc tangents to loops held
 * in one of three tables, differing in vector width. A static object picks the table during
 * library load by asking the processor what it supports; later calls read the chosen pointer and
 * jump through the float or double half of that table. Square roots bypass the tables and run as
 * plain loops built here with this file's own compiler settings.
 */
#include "platform/accelerate/ElementaryFunctions.h"

#include "platform/accelerate/ElementLoops.h"
#include "platform/accelerate/ElementaryTable.h"

#include <cmath>

namespace accelerate
{
namespace detail
{
namespace
{
// Constant-initialised, so that a call made before the choice below still
// finds a table; replaced by a wider one while the library loads, before any
// other thread can call.
const ElementaryTable* chosenElementary = &baselineElementary;

// Exists for its constructor's side effect. AVX-512F is tested before AVX because processors with
// the former also report the latter, so the opposite order would never reach the widest table.
struct ChooseElementaryWidth
{
    ChooseElementaryWidth()
    {
        // Fills the data that __builtin_cpu_supports reads, since static constructors may run
        // before the runtime has done so.
        __builtin_cpu_init();
        // __builtin_cpu_supports reports the processor's and the system's support.
        if (__builtin_cpu_supports ("avx512f"))
            chosenElementary = &widestElementary;
        else if (__builtin_cpu_supports ("avx"))
            chosenElementary = &wideElementary;
    }
};

const ChooseElementaryWidth chooseElementaryWidth;
}

// Reads the pointer afresh on each call, so a reference kept from before the choice would stay on
// the baseline table.
const ElementaryTable& activeElementary()
{
    return *chosenElementary;
}
}

namespace
{
// The argument's value is ignored; its type alone selects the overload, so 0.0f leads to singles
// and 0.0 to doubles.
const detail::ElementaryLoops<float>& loops (float) { return detail::activeElementary().singles; }
const detail::ElementaryLoops<double>& loops (double) { return detail::activeElementary().doubles; }
}

void sine (const float* a, float* out, unsigned n) { loops (0.0f).sine (a, out, n); }
void sine (const double* a, double* out, unsigned n) { loops (0.0).sine (a, out, n); }
void cosine (const float* a, float* out, unsigned n) { loops (0.0f).cosine (a, out, n); }
void cosine (const double* a, double* out, unsigned n) { loops (0.0).cosine (a, out, n); }
void sineAndCosine (const float* a, float* sines, float* cosines, unsigned n) { loops (0.0f).sineAndCosine (a, sines, cosines, n); }
void sineAndCosine (const double* a, double* sines, double* cosines, unsigned n) { loops (0.0).sineAndCosine (a, sines, cosines, n); }
void sineFast (const float* a, float* out, unsigned n) { loops (0.0f).sineFast (a, out, n); }
void sineFast (const double* a, double* out, unsigned n) { loops (0.0).sineFast (a, out, n); }
void sineAndCosineFast (const float* a, float* sines, float* cosines, unsigned n) { loops (0.0f).sineAndCosineFast (a, sines, cosines, n); }
void sineAndCosineFast (const double* a, double* sines, double* cosines, unsigned n) { loops (0.0).sineAndCosineFast (a, sines, cosines, n); }
void exponential (const float* a, float* out, unsigned n) { loops (0.0f).exponential (a, out, n); }
void exponential (const double* a, double* out, unsigned n) { loops (0.0).exponential (a, out, n); }
void logarithm (const float* a, float* out, unsigned n) { loops (0.0f).logarithm (a, out, n); }
void logarithm (const double* a, double* out, unsigned n) { loops (0.0).logarithm (a, out, n); }
void logarithmFast (const float* a, float* out, unsigned n) { loops (0.0f).logarithmFast (a, out, n); }
void logarithmFast (const double* a, double* out, unsigned n) { loops (0.0).logarithmFast (a, out, n); }
void power (const float* base, const float* exponent, float* out, unsigned n) { loops (0.0f).power (base, exponent, out, n); }
void power (const double* base, const double* exponent, double* out, unsigned n) { loops (0.0).power (base, exponent, out, n); }
void arcTangent (const float* a, float* out, unsigned n) { loops (0.0f).arcTangent (a, out, n); }
void arcTangent (const double* a, double* out, unsigned n) { loops (0.0).arcTangent (a, out, n); }
// The ordinate goes first, as in atan2: y = 1, x = 0 gives π/2, while swapped arguments would give
// 0.
void arcTangent2 (const float* y, const float* x, float* out, unsigned n) { loops (0.0f).arcTangent2 (y, x, out, n); }
void arcTangent2 (const double* y, const double* x, double* out, unsigned n) { loops (0.0).arcTangent2 (y, x, out, n); }

void squareRoot (const float* a, float* out, unsigned n)
{
    detail::mapEach (a, out, n, [] (float x) { return std::sqrt (x); });
}
void squareRoot (const double* a, double* out, unsigned n)
{
    detail::mapEach (a, out, n, [] (double x) { return std::sqrt (x); });
}
// Zero keeps its sign through the root, so +0 gives +∞ and −0 gives −∞; 4 gives 0.5.
void reciprocalSquareRoot (const float* a, float* out, unsigned n)
{
    detail::mapEach (a, out, n, [] (float x) { return 1.0f / std::sqrt (x); });
}
void reciprocalSquareRoot (const double* a, double* out, unsigned n)
{
    detail::mapEach (a, out, n, [] (double x) { return 1.0 / std::sqrt (x); });
}

}
