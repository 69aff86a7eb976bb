// Element-wise kernels of every tier this processor runs, bit for bit against
// a scalar model of each formula: for every count up to three
// steps plus one, aligned and one element off, and in place.

#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using swivel_test::VectorTier;

//==============================================================================
// The scalar model. Everything is compiled without contraction, so each
// product below is rounded unless std::fma says otherwise.

template <typename T>
T fusedOrNot (bool fused, T a, T b, T c) // a·b + c
{
    // std::fma rounds once, after the addition, while the plain form rounds the product and then
    // the sum. The two can differ in the last bit, so the model has to follow the tier.
    return fused ? std::fma (a, b, c) : a * b + c;
}

template <typename T> using Bits = std::conditional_t<sizeof (T) == 4, uint32_t, uint64_t>;

// Joins the bits of one value below the sign with the sign bit of another. Working on bits also
// covers zeros and NaN, whose sign a comparison with 0 cannot tell.
template <typename T> T withSign (T magnitudeOf, T signOf)
{
    // -0.0 has the sign bit set and every other bit clear, so its pattern is the mask for either
    // width.
    const Bits<T> sign = std::bit_cast<Bits<T>> (T (-0.0));
    return std::bit_cast<T> ((std::bit_cast<Bits<T>> (magnitudeOf) & ~sign) | (std::bit_cast<Bits<T>> (signOf) & sign));
}

// 1.75 is exact in binary, 0.3 is not. The double operations widen these floats, so their s2 is
// the float nearest to -0.3 and not the double; kernel and model use the same value.
constexpr float s1f = 1.75f, s2f = -0.3f;

// One operation: how to call it, how the model computes one element, and its
// main-part step in elements on the 256-bit tiers (float, double).
template <typename T>
struct Operation
{
    std::string name;
    // Number of input arrays. checkOperation gathers one element of each in an array of four, so a
    // larger number needs more room there.
    int inputs;
    // checkOperation scales these to the width of the tier. Of the models only the one of
    // vCrossfade looks at the main part; for the others the step merely affects how far the counts
    // run.
    int stepFloat, stepDouble;
    std::function<void (const LYRSIMD&, const T* const*, T*, unsigned)> run;
    // element of the model: inputs at i, whether i is in the main part, whether the tier fuses
    std::function<T (const T*, bool, bool)> model;
};

// Builds the table for one element type. Each model keeps the order of operations its kernel is
// held to, since regrouping a formula changes its rounding. Lambdas that need s1 or s2 capture
// them by value because they are called after this function has returned.
template <typename T>
std::vector<Operation<T>> operations()
{
    const T s1 = T (s1f), s2 = T (s2f);
    using In = const T* const*;
    // clang-format off
    return {
        { "svDiv", 1, 8, 4, [=] (auto& k, In a, T* o, unsigned n) { k.svDiv (s1, a[0], o, n); }, [=] (const T* x, bool, bool) { return s1 / x[0]; } },
        { "vAbs", 1, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vAbs (a[0], o, n); }, [] (const T* x, bool, bool) { return withSign (x[0], T (1)); } },
        { "vAdd", 2, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vAdd (a[0], a[1], o, n); }, [] (const T* x, bool, bool) { return x[0] + x[1]; } },
        { "vAddMul", 3, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vAddMul (a[0], a[1], a[2], o, n); }, [] (const T* x, bool, bool) { return (x[0] + x[1]) * x[2]; } },
        { "vCopySign", 2, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vCopySign (a[0], a[1], o, n); }, [] (const T* x, bool, bool) { return withSign (x[0], x[1]); } },
        { "vCrossfade", 3, 16, 8, [] (auto& k, In a, T* o, unsigned n) { k.vCrossfade (a[0], a[1], a[2], o, n); },
          [] (const T* x, bool mainPart, bool fused)
          {
              const T A = x[0], B = x[1], W = x[2];
              // Both forms are A·W + B·(1 - W) in exact arithmetic but round differently: the main
              // part adds W·A to B before it takes B·W away, the tail forms the difference of the
              // products first.
              if (mainPart)
                  return fused ? std::fma (-B, W, std::fma (A, W, B)) : (B + W * A) - B * W;
              return fused ? B + std::fma (W, A, -(W * B)) : B + (W * A - W * B);
          } },
        { "vDiv", 2, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vDiv (a[0], a[1], o, n); }, [] (const T* x, bool, bool) { return x[0] / x[1]; } },
        { "vClip", 1, 32, 16, [=] (auto& k, In a, T* o, unsigned n) { k.vClip (a[0], T (-1), T (1), o, n); },
          [] (const T* x, bool, bool)
          {
              // A comparison with NaN is false, so NaN turns into the lower bound. The upper bound
              // is applied second and wins if the two cross.
              const T t = x[0] > T (-1) ? x[0] : T (-1);
              return t < T (1) ? t : T (1);
          } },
        { "vFloor", 1, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vFloor (a[0], o, n); }, [] (const T* x, bool, bool) { return std::floor (x[0]); } },
        { "vFrac", 1, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vFrac (a[0], o, n); }, [] (const T* x, bool, bool) { return x[0] - std::trunc (x[0]); } },
        { "vMul", 2, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vMul (a[0], a[1], o, n); }, [] (const T* x, bool, bool) { return x[0] * x[1]; } },
        { "vMulAdd", 3, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vMulAdd (a[0], a[1], a[2], o, n); }, [] (const T* x, bool, bool f) { return fusedOrNot (f, x[0], x[1], x[2]); } },
        { "vMulMul", 3, 16, 8, [] (auto& k, In a, T* o, unsigned n) { k.vMulMul (a[0], a[1], a[2], o, n); }, [] (const T* x, bool, bool) { return (x[0] * x[1]) * x[2]; } },
        { "vMulMulAdd", 4, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vMulMulAdd (a[0], a[1], a[2], a[3], o, n); }, [] (const T* x, bool, bool f) { return fusedOrNot (f, x[0], x[1], x[2] * x[3]); } },
        { "vMulMulSub", 4, 1, 1, [] (auto& k, In a, T* o, unsigned n) { k.vMulMulSub (a[0], a[1], a[2], a[3], o, n); }, [] (const T* x, bool, bool f) { return fusedOrNot (f, x[0], x[1], -(x[2] * x[3])); } },
        { "vMulSub", 3, 1, 1, [] (auto& k, In a, T* o, unsigned n) { k.vMulSub (a[0], a[1], a[2], o, n); }, [] (const T* x, bool, bool f) { return fusedOrNot (f, x[0], x[1], -x[2]); } },
        { "vNeg", 1, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vNeg (a[0], o, n); }, [] (const T* x, bool, bool) { return withSign (x[0], std::signbit (x[0]) ? T (1) : T (-1)); } },
        { "vRec", 1, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vRec (a[0], o, n); }, [] (const T* x, bool, bool) { return T (1) / x[0]; } },
        { "vsDiv", 1, 8, 4, [=] (auto& k, In a, T* o, unsigned n) { k.vsDiv (a[0], s1, o, n); }, [=] (const T* x, bool, bool) { return x[0] / s1; } },
        { "vSub", 2, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vSub (a[0], a[1], o, n); }, [] (const T* x, bool, bool) { return x[0] - x[1]; } },
        { "vsAdd", 1, 16, 16, [=] (auto& k, In a, T* o, unsigned n) { k.vsAdd (a[0], s1, o, n); }, [=] (const T* x, bool, bool) { return s1 + x[0]; } },
        { "vsMul", 1, 32, 16, [=] (auto& k, In a, T* o, unsigned n) { k.vsMul (a[0], s1, o, n); }, [=] (const T* x, bool, bool) { return s1 * x[0]; } },
        { "vsMulAdd", 2, 16, 4, [=] (auto& k, In a, T* o, unsigned n) { k.vsMulAdd (a[0], s1, a[1], o, n); }, [=] (const T* x, bool, bool f) { return fusedOrNot (f, s1, x[0], x[1]); } },
        { "vsMulsAdd", 1, 8, 4, [=] (auto& k, In a, T* o, unsigned n) { k.vsMulsAdd (a[0], s1, s2, o, n); }, [=] (const T* x, bool, bool f) { return fusedOrNot (f, s1, x[0], s2); } },
        { "vsMulsMulAdd", 2, 8, 4, [=] (auto& k, In a, T* o, unsigned n) { k.vsMulsMulAdd (a[0], s1, a[1], s2, o, n); }, [=] (const T* x, bool, bool f) { return fusedOrNot (f, x[0], s1, x[1] * s2); } },
        { "vSubMul", 3, 16, 8, [] (auto& k, In a, T* o, unsigned n) { k.vSubMul (a[0], a[1], a[2], o, n); }, [] (const T* x, bool, bool) { return (x[0] - x[1]) * x[2]; } },
        { "vSubsMul", 2, 8, 4, [=] (auto& k, In a, T* o, unsigned n) { k.vSubsMul (a[0], a[1], s1, o, n); }, [=] (const T* x, bool, bool) { return (x[0] - x[1]) * s1; } },
        { "vSq", 1, 8, 4, [] (auto& k, In a, T* o, unsigned n) { k.vSq (a[0], o, n); }, [] (const T* x, bool, bool) { return x[0] * x[0]; } },
    };
    // clang-format on
}

// The operations that exist in double precision only.
std::vector<Operation<double>> doubleOnlyOperations()
{
    const double s1 = double (s1f), s2 = double (s2f);
    using In = const double* const*;
    // clang-format off
    return {
        { "vAddsMul", 2, 8, 8, [=] (auto& k, In a, double* o, unsigned n) { k.vAddsMul (a[0], a[1], s1, o, n); }, [=] (const double* x, bool, bool) { return (x[0] + x[1]) * s1; } },
        { "vsAddsMul", 1, 16, 16, [=] (auto& k, In a, double* o, unsigned n) { k.vsAddsMul (a[0], s1, s2, o, n); }, [=] (const double* x, bool, bool) { return (x[0] + s1) * s2; } },
    };
    // clang-format on
}

//==============================================================================
// Inputs: values of spread exponents and the special values.

template <typename T>
std::vector<T> testValues (unsigned count, unsigned seed)
{
    // The zeros show a lost sign, the infinities and NaN a wrong propagation, the denormal a flush
    // to zero, and 2.5, -2.5 and -3 the rounding direction of vFloor and vFrac.
    const T specials[] = { T (0), T (-0.0), T (1), T (-1), std::numeric_limits<T>::infinity(),
                           -std::numeric_limits<T>::infinity(), std::numeric_limits<T>::quiet_NaN(),
                           std::numeric_limits<T>::denorm_min(), T (2.5), T (-2.5), T (-3) };
    // The seed comes from the caller, so a failing case gets the same values when it is run again.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> mantissa (-1.0, 1.0);
    // Magnitudes up to 2^20 lie far enough apart to make roundings visible, while a product of
    // three stays below 2^60 and so well inside the range of float.
    std::uniform_int_distribution<int> exponent (-20, 20);
    std::vector<T> v (count);
    for (unsigned i = 0; i < count; ++i)
        v[i] = (rng() % 8 == 0) ? specials[rng() % std::size (specials)]
                                : T (std::ldexp (mantissa (rng), exponent (rng)));
    return v;
}

// Any NaN matches a wanted NaN, whatever its sign and payload. Everything else must agree in every
// bit, so +0 and -0 count as different although == calls them equal.
template <typename T>
bool sameResult (T got, T want)
{
    if (std::isnan (want))
        return std::isnan (got);
    return std::bit_cast<Bits<T>> (got) == std::bit_cast<Bits<T>> (want);
}

// 64-byte aligned scratch with room for an offset of one element.
template <typename T>
struct Buffer
{
    // Rounding up to 64 bytes skips fewer than 64 / sizeof (T) elements, and the last one makes
    // room for the offset: 17 extra elements for float, 9 for double.
    explicit Buffer (unsigned n) : storage (n + 64 / sizeof (T) + 1) {}
    T* at (unsigned offset)
    {
        auto base = reinterpret_cast<std::uintptr_t> (storage.data());
        // Rounds up to the next multiple of 64 and leaves a multiple as it is: 4112 becomes 4160,
        // 4160 stays.
        auto aligned = (base + 63) & ~std::uintptr_t (63);
        return reinterpret_cast<T*> (aligned) + offset;
    }
    std::vector<T> storage;
};

// Runs one operation for each count, offset and choice of output, and compares element by element
// with the model. The model reads the untouched copy in inputs, because the in-place run
// overwrites its first array.
template <typename T>
void checkOperation (const VectorTier& tier, const LYRSIMD& kernels, const Operation<T>& op)
{
    const int baseStep = sizeof (T) == 4 ? op.stepFloat : op.stepDouble;
    // The product is formed before the division, since 16 / 32 alone would be 0. With narrowBytes
    // 16 a step of 8 becomes 4 and a step of 1 becomes 0, which max raises to 1 so that n % step
    // stays defined.
    const unsigned step = std::max (1u, unsigned (baseStep) * tier.narrowBytes / 32); // steps given for 256 bits
    // At least 97, so that short steps too are tried with many counts.
    const unsigned maxN = 3 * std::max (step, 32u) + 1;

    for (unsigned n = 0; n <= maxN; ++n)
        for (unsigned offset : { 0u, 1u })
            for (bool inPlace : { false, true })
            {
                std::vector<std::vector<T>> inputs;
                std::vector<Buffer<T>> buffers;
                for (int k = 0; k < op.inputs; ++k)
                {
                    // Differs for every count, input and offset, so two inputs of one call do not
                    // hold the same values. inPlace is left out: both runs see the same data.
                    inputs.push_back (testValues<T> (n, 1000u * n + 10u * unsigned (k) + offset));
                    buffers.emplace_back (n);
                }
                // One element more than the count, for the canary.
                Buffer<T> outBuffer (n + 1);
                std::vector<const T*> args;
                for (int k = 0; k < op.inputs; ++k)
                {
                    // only the first input is moved off the alignment
                    T* p = buffers[size_t (k)].at (k == 0 ? offset : 0);
                    std::copy (inputs[size_t (k)].begin(), inputs[size_t (k)].end(), p);
                    args.push_back (p);
                }
                // The const_cast is allowed because args[0] points into a Buffer that is not
                // const. With offset 1 the in-place output is off the alignment as well.
                T* out = inPlace ? const_cast<T*> (args[0]) : outBuffer.at (0);
                // 12345 is exact in float and double, so the comparison after the call is exact
                // too.
                const T canary = T (12345);
                if (! inPlace)
                    out[n] = canary;

                op.run (kernels, args.data(), out, n);

                // First index of the tail: n = 21 with a step of 8 gives 16.
                const unsigned mainEnd = n - n % step;
                for (unsigned i = 0; i < n; ++i)
                {
                    // Entries from op.inputs on stay unset; a model must not read them.
                    T element[4];
                    for (int k = 0; k < op.inputs; ++k)
                        element[k] = inputs[size_t (k)][i];
                    const T want = op.model (element, i < mainEnd, tier.fused);
                    // A failed ASSERT leaves this function only, so the caller's loop goes on with
                    // the next operation.
                    ASSERT_TRUE (sameResult (out[i], want))
                        << tier.name << " " << op.name << (sizeof (T) == 4 ? " float" : " double") << " n=" << n
                        << " i=" << i << " offset=" << offset << " inPlace=" << inPlace << " got " << out[i]
                        << " want " << want;
                }
                if (! inPlace)
                {
                    ASSERT_EQ (out[n], canary) << op.name << " wrote past n=" << n;
                }
            }
}

// The base class supplies tier() and kernels(); the instantiation at the end of the file runs
// every test once for each tier.
class ElementwiseKernels : public swivel_test::TierTest
{
};
}

TEST_P (ElementwiseKernels, FloatFormsMatchTheModel)
{
    for (const auto& op : operations<float>())
        checkOperation (tier(), kernels(), op);
}

TEST_P (ElementwiseKernels, DoubleFormsMatchTheModel)
{
    for (const auto& op : operations<double>())
        checkOperation (tier(), kernels(), op);
    for (const auto& op : doubleOnlyOperations())
        checkOperation (tier(), kernels(), op);
}

TEST_P (ElementwiseKernels, CrossfadeBoundaryLiesAtTheStep)
{
    // With weight 1 the main part gives the float above A, the tail exactly A.
    const float a = 0.1f, b = 0.2f;
    // Two vectors of floats, the same step as the 16 that the table gives vCrossfade for 256 bits.
    const unsigned step = 2 * tier().narrowLanes<float>();
    std::vector<float> A (step + 1, a), B (step + 1, b), W (step + 1, 1.0f), out (step + 1);

    kernels().vCrossfade (A.data(), B.data(), W.data(), out.data(), step);
    // With a count of exactly step there is no tail. In units of 2^-25, 0.1f + 0.2f is 10066329.75
    // and rounds to 10066330; taking 0.2f away leaves one unit in the last place above 0.1f.
    if (! tier().fused)
    {
        for (unsigned i = 0; i < step; ++i)
            EXPECT_EQ (out[i], std::nextafter (a, 1.0f)) << i;
    }

    // One more element falls into the tail, where 0.2f + (0.1f - 0.2f) has no rounding error and
    // gives 0.1f back.
    kernels().vCrossfade (A.data(), B.data(), W.data(), out.data(), step + 1);
    EXPECT_EQ (out[step], a);

    // With weight 0 both products vanish, so main part and tail must both return B exactly.
    std::fill (W.begin(), W.end(), 0.0f);
    kernels().vCrossfade (A.data(), B.data(), W.data(), out.data(), step + 1);
    for (float v : out)
        EXPECT_EQ (v, b);
}

TEST_P (ElementwiseKernels, SpecialValuesOfTheSignRoundingAndClipKernels)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    float out[4];
    // Runs a kernel on a single value. The callers wrap each kernel in a lambda, so its overload
    // is chosen from the float pointers passed here.
    auto one = [&] (auto kernel, float x) { kernel (&x, out, 1u); return out[0]; };
    auto& k = kernels();

    // Floor goes toward minus infinity; truncation would give -2.
    EXPECT_EQ (one ([&] (auto... a) { k.vFloor (a...); }, -2.5f), -3.0f);
    // The sign has to be asked for with signbit, since -0.0f == 0.0f holds.
    EXPECT_TRUE (std::signbit (one ([&] (auto... a) { k.vFloor (a...); }, -0.0f)));
    // The fraction is taken from the truncated value, -2.5 - (-2), so it carries the sign of the
    // input.
    EXPECT_EQ (one ([&] (auto... a) { k.vFrac (a...); }, -2.5f), -0.5f);
    const float fracOfMinusThree = one ([&] (auto... a) { k.vFrac (a...); }, -3.0f);
    EXPECT_EQ (fracOfMinusThree, 0.0f);
    // -3 - (-3) is +0, unlike the result of a kernel that copies the input's sign onto the
    // fraction.
    EXPECT_FALSE (std::signbit (fracOfMinusThree));
    // Infinity minus its own truncation is infinity minus infinity, hence NaN.
    EXPECT_TRUE (std::isnan (one ([&] (auto... a) { k.vFrac (a...); }, inf)));
    // The reciprocal must be a true division: signed infinities for the zeros and the correctly
    // rounded quotient for 3, which a reciprocal estimate does not promise.
    EXPECT_EQ (one ([&] (auto... a) { k.vRec (a...); }, 0.0f), inf);
    EXPECT_EQ (one ([&] (auto... a) { k.vRec (a...); }, -0.0f), -inf);
    EXPECT_EQ (one ([&] (auto... a) { k.vRec (a...); }, 3.0f), 1.0f / 3.0f);
    EXPECT_FALSE (std::signbit (one ([&] (auto... a) { k.vAbs (a...); }, -0.0f)));
    // Negation has to flip the sign bit; 0 - x would give +0 here.
    EXPECT_TRUE (std::signbit (one ([&] (auto... a) { k.vNeg (a...); }, 0.0f)));

    // The sign must come from the bit, as -0.0f is not less than 0.
    const float two = 2.0f, minusZero = -0.0f;
    k.vCopySign (&two, &minusZero, out, 1);
    EXPECT_EQ (out[0], -2.0f);

    const float clipIn[3] = { nan, 2.0f, 0.5f };
    k.vClip (clipIn, -1.0f, 1.0f, out, 3);
    EXPECT_EQ (out[0], -1.0f);
    EXPECT_EQ (out[1], 1.0f);
    EXPECT_EQ (out[2], 0.5f);
    // Crossed bounds: 0.5 is first raised to 1 and then cut to -1, and NaN takes the same way.
    k.vClip (clipIn, 1.0f, -1.0f, out, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (out[i], -1.0f) << "lo above hi gives hi";
}

TEST_P (ElementwiseKernels, IntForms)
{
    auto& k = kernels();
    const int a[3] = { 7, -7, 3 };
    // The products 3.5 and -3.5 are truncated toward zero, so -3 and not -4. 3e10 does not fit an
    // int and must give INT_MIN, where a plain C++ cast is undefined.
    const double b[3] = { 0.5, 0.5, 1e10 };
    int out[40];
    k.vMul (a, b, out, 3);
    EXPECT_EQ (out[0], 3);
    EXPECT_EQ (out[1], -3);
    EXPECT_EQ (out[2], INT_MIN);
    const float bf[3] = { 0.5f, 0.5f, std::numeric_limits<float>::quiet_NaN() };
    k.vMul (a, bf, out, 3);
    EXPECT_EQ (out[2], INT_MIN);

    // The sum must wrap to INT_MIN. 37 is no multiple of 4, 8 or 16, so elements left over after
    // whole vectors of those sizes are covered too.
    std::vector<int> big (37, INT_MAX);
    k.vsAdd (big.data(), 1, out, 37);
    for (int i = 0; i < 37; ++i)
        ASSERT_EQ (out[i], INT_MIN) << i;
    // 2^16 · 2^16 is 2^32, whose low 32 bits are 0.
    std::vector<int> pow16 (37, 1 << 16);
    k.vsMul (pow16.data(), 1 << 16, out, 37);
    for (int i = 0; i < 37; ++i)
        ASSERT_EQ (out[i], 0) << i;
}

TEST_P (ElementwiseKernels, InPlaceAndOverlappingPlainLoops)
{
    auto& k = kernels();
    std::vector<double> x { 1, 2, 3, 4, 5 };
    // Swapping an array with itself must leave it unchanged.
    k.vSwap (x.data(), x.data(), 5);
    EXPECT_EQ (x, (std::vector<double> { 1, 2, 3, 4, 5 }));
    k.vAdd (x.data(), x.data(), 5);
    EXPECT_EQ (x, (std::vector<double> { 2, 4, 6, 8, 10 }));

    // vMulSub is a sequential loop also when out overlaps an input at an offset
    std::vector<double> y { 1, 1, 1, 1, 1, 1 };
    const std::vector<double> two (6, 2.0);
    // Each output is the next input: 1·2 - 2 = 0, 0·2 - 2 = -2, then -6, -14 and -30. A loop that
    // loaded several inputs ahead would still see ones there and write 0.
    k.vMulSub (y.data(), two.data(), two.data(), y.data() + 1, 5);
    EXPECT_EQ (y, (std::vector<double> { 1, 0, -2, -6, -14, -30 }));

    std::vector<float> f (19);
    // Fills indices 1 to 17 of 19, so the element on either side shows a write outside the range.
    k.vFill (f.data() + 1, 4.5f, 17);
    EXPECT_EQ (f[0], 0.0f);
    EXPECT_EQ (f[18], 0.0f);
    for (int i = 1; i < 18; ++i)
        EXPECT_EQ (f[size_t (i)], 4.5f);
    // Compared by bits, so that -0.0 would not pass for a cleared value.
    k.vClr (f.data() + 1, 17);
    for (float v : f)
        EXPECT_EQ (std::bit_cast<uint32_t> (v), 0u);
}

TEST_P (ElementwiseKernels, ZeroCountTouchesNothing)
{
    auto& k = kernels();
    // With null pointers any load or store would crash, so a count of 0 must return before
    // touching memory. The casts give the call an element type to pick the overload by.
    k.vAdd (static_cast<const float*> (nullptr), static_cast<const float*> (nullptr), static_cast<float*> (nullptr), 0);
    k.vCrossfade (static_cast<const double*> (nullptr), nullptr, nullptr, static_cast<double*> (nullptr), 0);
    k.vFill (static_cast<float*> (nullptr), 1.0f, 0);
    k.vClr (static_cast<double*> (nullptr), 0);
    k.vSwap (static_cast<float*> (nullptr), static_cast<float*> (nullptr), 0);
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P (Tiers, ElementwiseKernels, ::testing::ValuesIn (swivel_test::vectorTiers), swivel_test::tierTestName);
