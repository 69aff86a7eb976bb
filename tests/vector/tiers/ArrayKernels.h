/*
 * Pairs each vector kernel with a scalar model, so that a harness can run the kernel over whole
 * arrays and predict its output one element at a time. Four builder functions return lists of
 * ArrayKernel records, which allArrayKernels joins; mapping and updating fill the common fields,
 * and flags, seeds and value generators are added afterwards. Inputs are numbered first and
 * outputs after them, and seeds, in-place pairs and the interleaved mask all use that numbering.
 * outputsOf allocates the arrays, applies the seeds before the call and returns the outputs.
 */
#pragma once

// The kernels that map arrays to arrays element by element, each with how to
// call it and its scalar model: the element-wise arithmetic, the multiply-add
// family, selections and thresholds, rounding, polynomials, table lookups and
// the complex kernels. Reductions, filter sums, the biquad and the int
// kernels have harnesses of their own.

#include "HarnessInputs.h"
#include "ScalarModels.h"

#include "vector/LYRSIMD.h"

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tiermodels
{
/** One kernel call over arrays. Arrays 0 … inputs − 1 are read, arrays
    inputs … inputs + outputs − 1 are written; run() receives them in that
    order. */
template <class T>
struct ArrayKernel
{
    std::string label; // the kernel and its variant
    std::string shape; // its row in the shape table
    int inputs = 0;
    int outputs = 0;
    unsigned interleaved = 0;                 // bit a: array a holds complex values, two T each
    // Seeding lets a kernel that updates its output be modelled as a pure function: the starting
    // values count as an input that the model can read.
    std::vector<std::pair<int, int>> seeds;   // (output, input): the output starts with that input's values
    std::vector<std::pair<int, int>> inPlace; // (output, input): the output may be that very input
    bool exactNaN = false;                    // results are selections or bit patterns
    bool fuses = false;                       // a product is fused in the tiers that fuse
    bool ownTail = false;                     // the tail computes with a rule of its own
    bool nearlyEqualAcrossTiers = true;       // false where main part and tail give a NaN and a number
    // Default generator; a kernel whose interesting inputs lie in a certain range, such as a table
    // lookup, replaces it.
    std::function<std::vector<T> (unsigned count, std::mt19937&)> values = [] (unsigned count, std::mt19937& rng) { return mixedValues<T> (count, rng); };
    /** Finite inputs of moderate size, for comparing tiers within a tolerance. */
    std::function<std::vector<T> (unsigned count, std::mt19937&)> moderateValues = [] (unsigned count, std::mt19937& rng) { return moderate<T> (count, rng); };
    std::function<void (const LYRSIMD&, T* const* arrays, unsigned n)> run;
    // in holds the values of one element in array order, with two slots for an interleaved array.
    // mainPart tells whether the element falls in the vector loop or in the tail.
    std::function<void (const T* in, T* out, bool mainPart, bool fused)> model;

    // With the mask 0b1, array 0 holds two values per element and array 1 holds one. Counts passed
    // to run are elements, so an array needs n times this many values.
    unsigned valuesPerElement (int array) const { return ((interleaved >> array) & 1) != 0 ? 2 : 1; }
    // In the lists below, run never hands such an input to the kernel; its values arrive only
    // through the output seeded from it.
    bool seedOnly (int input) const
    {
        for (const auto& s : seeds)
            if (s.second == input)
                return true;
        return false;
    }
};

namespace detail
{
template <class T>
using Formula = std::function<T (const T* in, bool mainPart, bool fused)>;

/** A kernel with one output that may be any of its inputs. */
template <class T>
ArrayKernel<T> mapping (std::string label, std::string shape, int inputs, std::function<void (const LYRSIMD&, T* const*, unsigned)> run,
                        Formula<T> formula, bool exactNaN = false)
{
    ArrayKernel<T> k;
    k.label = std::move (label);
    k.shape = std::move (shape);
    k.inputs = inputs;
    k.outputs = 1;
    // The single output comes right after the inputs and so has the index `inputs`: two inputs
    // give the pairs {2, 0} and {2, 1}.
    for (int a = 0; a < inputs; ++a)
        k.inPlace.push_back ({ inputs, a });
    k.exactNaN = exactNaN;
    k.run = std::move (run);
    // The formula is captured by copy because the record outlives this call.
    k.model = [formula] (const T* in, T* out, bool mainPart, bool fused) { out[0] = formula (in, mainPart, fused); };
    return k;
}

/** A kernel that reads and writes one array (srcDst) after `inputs` other
    arrays: input `inputs` holds srcDst's starting values. */
template <class T>
ArrayKernel<T> updating (std::string label, std::string shape, int inputs, std::function<void (const LYRSIMD&, T* const*, unsigned)> run, Formula<T> formula)
{
    // The starting values take one more input slot. For "vAdd in place", inputs = 1 makes array 0
    // the addend, array 1 the starting values and array 2 the srcDst that run passes on.
    ArrayKernel<T> k = mapping<T> (std::move (label), std::move (shape), inputs + 1, std::move (run), std::move (formula));
    k.seeds = { { inputs + 1, inputs } };
    // mapping has also paired the output with the starting-value input, which the kernel never
    // receives, so the list is rebuilt from the real inputs alone. With inputs = 0, as for vClr,
    // it stays empty.
    k.inPlace.clear();
    for (int a = 0; a < inputs; ++a)
        k.inPlace.push_back ({ inputs + 1, a });
    return k;
}

// Takes and returns the record by value so that both flags can be set inside a push_back
// expression. Whatever flags it had before are overwritten.
template <class T>
ArrayKernel<T> withFlags (ArrayKernel<T> k, bool fuses, bool ownTail)
{
    k.fuses = fuses;
    k.ownTail = ownTail;
    return k;
}

// The fixed seed gives the same table on every run. Values are drawn as double and then converted,
// so the float table is the double table rounded. Length 0 gives an empty table.
template <class T>
std::vector<T> finiteTable (unsigned length, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (-4.0, 4.0);
    std::vector<T> t (length);
    for (auto& x : t)
        x = T (d (rng));
    return t;
}

template <class T>
std::vector<T> nonFinite()
{
    // Both signs of NaN are present because kernels that work on bits or select an operand must
    // treat the sign bit correctly there too.
    return { std::numeric_limits<T>::quiet_NaN(), -std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::infinity(),
             -std::numeric_limits<T>::infinity() };
}

template <class T>
std::vector<T> joined (std::vector<T> a, const std::vector<T>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}
} // namespace detail

/** Element-wise arithmetic, the multiply-add family, crossfade, mid/side,
    fill, clear and swap. */
template <class T>
std::vector<ArrayKernel<T>> arithmeticKernels()
{
    using namespace detail;
    // 1.75 is exact in binary and −0.3 is not, so the scalars cover an exact and a rounded
    // constant.
    const T s1 = T (1.75), s2 = T (-0.3);
    using A = T* const*;
    std::vector<ArrayKernel<T>> k;

    // clang-format off
    k.push_back (mapping<T> ("svDiv", "svDiv", 1, [=] (auto& t, A a, unsigned n) { t.svDiv (s1, a[0], a[1], n); }, [=] (const T* x, bool, bool) { return s1 / x[0]; }));
    // Clearing the sign bit applies to NaN as well, so the result is defined to the bit and
    // exactNaN is set.
    k.push_back (mapping<T> ("vAbs", "vAbs", 1, [] (auto& t, A a, unsigned n) { t.vAbs (a[0], a[1], n); }, [] (const T* x, bool, bool) { return clearSignBit (x[0]); }, true));
    k.push_back (mapping<T> ("vAdd", "vAdd", 2, [] (auto& t, A a, unsigned n) { t.vAdd (a[0], a[1], a[2], n); }, [] (const T* x, bool, bool) { return x[0] + x[1]; }));
    k.push_back (updating<T> ("vAdd in place", "vAdd", 1, [] (auto& t, A a, unsigned n) { t.vAdd (a[0], a[2], n); }, [] (const T* x, bool, bool) { return x[0] + x[1]; }));
    // The sum is rounded before the multiplication, so there is no product to fuse and the fused
    // argument is ignored.
    k.push_back (mapping<T> ("vAddMul", "vAddMul", 3, [] (auto& t, A a, unsigned n) { t.vAddMul (a[0], a[1], a[2], a[3], n); }, [] (const T* x, bool, bool) { return (x[0] + x[1]) * x[2]; }));
    k.push_back (mapping<T> ("vCopySign", "vCopySign", 2, [] (auto& t, A a, unsigned n) { t.vCopySign (a[0], a[1], a[2], n); }, [] (const T* x, bool, bool) { return withSignBitOf (x[0], x[1]); }, true));
    // Main part and tail follow different formulas here, so the model needs mainPart as well as
    // fused.
    k.push_back (withFlags (mapping<T> ("vCrossfade", "vCrossfade", 3, [] (auto& t, A a, unsigned n) { t.vCrossfade (a[0], a[1], a[2], a[3], n); },
                                        [] (const T* x, bool mainPart, bool fused) { return crossfade (x[0], x[1], x[2], mainPart, fused); }), true, true));
    k.push_back (mapping<T> ("vDiv", "vDiv", 2, [] (auto& t, A a, unsigned n) { t.vDiv (a[0], a[1], a[2], n); }, [] (const T* x, bool, bool) { return x[0] / x[1]; }));
    k.push_back (updating<T> ("vClr", "vClr", 0, [] (auto& t, A a, unsigned n) { t.vClr (a[1], n); }, [] (const T*, bool, bool) { return T (0); }));
    // updating has no parameter for exactNaN, so it is set on the record just added. The result is
    // the constant +0 whatever the array held.
    k.back().exactNaN = true;
    // The last two values check that the fill copies bits: −0 must keep its sign, and the NaN,
    // built with extra payload bits and the sign bit, must keep both.
    for (const T s : { s1, T (-0.0), fromBits<T> (bitsOf (std::numeric_limits<T>::quiet_NaN()) | Bits<T> (0x77) | signMask<T>()) })
    {
        k.push_back (updating<T> ("vFill " + describe (s), "vFill", 0, [=] (auto& t, A a, unsigned n) { t.vFill (a[1], s, n); }, [=] (const T*, bool, bool) { return s; }));
        k.back().exactNaN = true;
    }
    k.push_back (mapping<T> ("vMul", "vMul", 2, [] (auto& t, A a, unsigned n) { t.vMul (a[0], a[1], a[2], n); }, [] (const T* x, bool, bool) { return x[0] * x[1]; }));
    k.push_back (updating<T> ("vMul in place", "vMul", 1, [] (auto& t, A a, unsigned n) { t.vMul (a[0], a[2], n); }, [] (const T* x, bool, bool) { return x[0] * x[1]; }));
    k.push_back (withFlags (mapping<T> ("vMulAdd", "vMulAdd", 3, [] (auto& t, A a, unsigned n) { t.vMulAdd (a[0], a[1], a[2], a[3], n); }, [] (const T* x, bool, bool f) { return mad (f, x[0], x[1], x[2]); }), true, false));
    // The brackets fix the order: x0·x1 is rounded first, and another order could round, overflow
    // or underflow differently.
    k.push_back (mapping<T> ("vMulMul", "vMulMul", 3, [] (auto& t, A a, unsigned n) { t.vMulMul (a[0], a[1], a[2], a[3], n); }, [] (const T* x, bool, bool) { return (x[0] * x[1]) * x[2]; }));
    // Only x0·x1 can be fused. x2·x3 is rounded first and then enters as the addend, so swapping
    // the two products could change the last bit.
    k.push_back (withFlags (mapping<T> ("vMulMulAdd", "vMulMulAdd", 4, [] (auto& t, A a, unsigned n) { t.vMulMulAdd (a[0], a[1], a[2], a[3], a[4], n); }, [] (const T* x, bool, bool f) { return mad (f, x[0], x[1], x[2] * x[3]); }), true, false));
    // Negation is exact, so subtracting the rounded second product equals adding its negative, and
    // the same multiply-add model serves.
    k.push_back (withFlags (mapping<T> ("vMulMulSub", "vMulMulSub", 4, [] (auto& t, A a, unsigned n) { t.vMulMulSub (a[0], a[1], a[2], a[3], a[4], n); }, [] (const T* x, bool, bool f) { return mad (f, x[0], x[1], -(x[2] * x[3])); }), true, false));
    k.push_back (withFlags (mapping<T> ("vMulSub", "vMulSub", 3, [] (auto& t, A a, unsigned n) { t.vMulSub (a[0], a[1], a[2], a[3], n); }, [] (const T* x, bool, bool f) { return mad (f, x[0], x[1], -x[2]); }), true, false));
    k.push_back (mapping<T> ("vNeg", "vNeg", 1, [] (auto& t, A a, unsigned n) { t.vNeg (a[0], a[1], n); }, [] (const T* x, bool, bool) { return flipSignBit (x[0]); }, true));
    k.push_back (mapping<T> ("vRec", "vRec", 1, [] (auto& t, A a, unsigned n) { t.vRec (a[0], a[1], n); }, [] (const T* x, bool, bool) { return T (1) / x[0]; }));
    k.push_back (mapping<T> ("vsDiv", "vsDiv", 1, [=] (auto& t, A a, unsigned n) { t.vsDiv (a[0], s1, a[1], n); }, [=] (const T* x, bool, bool) { return x[0] / s1; }));
    k.push_back (mapping<T> ("vSub", "vSub", 2, [] (auto& t, A a, unsigned n) { t.vSub (a[0], a[1], a[2], n); }, [] (const T* x, bool, bool) { return x[0] - x[1]; }));
    k.push_back (mapping<T> ("vsAdd", "vsAdd", 1, [=] (auto& t, A a, unsigned n) { t.vsAdd (a[0], s1, a[1], n); }, [=] (const T* x, bool, bool) { return s1 + x[0]; }));
    k.push_back (mapping<T> ("vsMul", "vsMul", 1, [=] (auto& t, A a, unsigned n) { t.vsMul (a[0], s1, a[1], n); }, [=] (const T* x, bool, bool) { return s1 * x[0]; }));
    k.push_back (withFlags (mapping<T> ("vsMulAdd", "vsMulAdd", 2, [=] (auto& t, A a, unsigned n) { t.vsMulAdd (a[0], s1, a[1], a[2], n); }, [=] (const T* x, bool, bool f) { return mad (f, x[0], s1, x[1]); }), true, false));
    k.push_back (withFlags (mapping<T> ("vsMulsAdd", "vsMulsAdd", 1, [=] (auto& t, A a, unsigned n) { t.vsMulsAdd (a[0], s1, s2, a[1], n); }, [=] (const T* x, bool, bool f) { return mad (f, x[0], s1, s2); }), true, false));
    // The product with s1 is the one that may be fused; the product with s2 is rounded before the
    // addition.
    k.push_back (withFlags (mapping<T> ("vsMulsMulAdd", "vsMulsMulAdd", 2, [=] (auto& t, A a, unsigned n) { t.vsMulsMulAdd (a[0], s1, a[1], s2, a[2], n); }, [=] (const T* x, bool, bool f) { return mad (f, x[0], s1, x[1] * s2); }), true, false));
    k.push_back (mapping<T> ("vSubMul", "vSubMul", 3, [] (auto& t, A a, unsigned n) { t.vSubMul (a[0], a[1], a[2], a[3], n); }, [] (const T* x, bool, bool) { return (x[0] - x[1]) * x[2]; }));
    k.push_back (mapping<T> ("vSubsMul", "vSubsMul", 2, [=] (auto& t, A a, unsigned n) { t.vSubsMul (a[0], a[1], s1, a[2], n); }, [=] (const T* x, bool, bool) { return (x[0] - x[1]) * s1; }));
    k.push_back (mapping<T> ("vSq", "vSq", 1, [] (auto& t, A a, unsigned n) { t.vSq (a[0], a[1], n); }, [] (const T* x, bool, bool) { return x[0] * x[0]; }));
    k.push_back (updating<T> ("vSq in place", "vSq", 0, [] (auto& t, A a, unsigned n) { t.vSq (a[1], n); }, [] (const T* x, bool, bool) { return x[0] * x[0]; }));
    // clang-format on

    for (const bool halve : { true, false })
    {
        ArrayKernel<T> m;
        m.label = halve ? "vMidSide halving" : "vMidSide";
        m.shape = "vMidSide";
        m.inputs = 2;
        m.outputs = 2;
        // Crossed pairs are included, so either output may lie over either input. The kernel must
        // therefore have read both inputs before it stores a result.
        m.inPlace = { { 2, 0 }, { 3, 1 }, { 2, 1 }, { 3, 0 } };
        m.run = [halve] (const LYRSIMD& t, A a, unsigned n) { t.vMidSide (a[0], a[1], a[2], a[3], n, halve); };
        m.model = [halve] (const T* x, T* out, bool, bool) {
            // Inputs 3 and 1 give 4 and 2, or 2 and 1 when halving. The factor is applied after
            // the addition, so a sum that overflows stays infinite even when halved.
            const T sum = x[0] + x[1], difference = x[0] - x[1];
            out[0] = halve ? sum * T (0.5) : sum;
            out[1] = halve ? difference * T (0.5) : difference;
        };
        k.push_back (m);
    }

    // Both arrays are read and written, so each output is seeded from its own input and the model
    // crosses them. No in-place pairs are listed, since the kernel gets only the two outputs.
    ArrayKernel<T> swap;
    swap.label = "vSwap";
    swap.shape = "vSwap";
    swap.inputs = 2;
    swap.outputs = 2;
    swap.seeds = { { 2, 0 }, { 3, 1 } };
    swap.exactNaN = true;
    swap.run = [] (const LYRSIMD& t, A a, unsigned n) { t.vSwap (a[2], a[3], n); };
    swap.model = [] (const T* x, T* out, bool, bool) {
        out[0] = x[1];
        out[1] = x[0];
    };
    k.push_back (swap);
    return k;
}

/** Selections, clipping, thresholds, the sign split, rounding, triangle
    waves and polynomials. */
template <class T>
std::vector<ArrayKernel<T>> shapingKernels()
{
    using namespace detail;
    using A = T* const*;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    std::vector<ArrayKernel<T>> k;

    // clang-format off
    k.push_back (mapping<T> ("vMax", "vMax", 2, [] (auto& t, A a, unsigned n) { t.vMax (a[0], a[1], a[2], n); }, [] (const T* x, bool, bool) { return maxOf (x[0], x[1]); }, true));
    // Signs are cleared before the comparison, so −3 beats 2 and the result is the magnitude 3.
    k.push_back (mapping<T> ("vMaxMag", "vMaxMag", 2, [] (auto& t, A a, unsigned n) { t.vMaxMag (a[0], a[1], a[2], n); }, [] (const T* x, bool, bool) { return maxOf (clearSignBit (x[0]), clearSignBit (x[1])); }, true));
    // The lower limit is applied first and the upper one last, which settles reversed limits: with
    // lo = 1 and hi = −1 an input of 0 rises to 1 and then drops to −1. The NaN limits test which
    // operand each step selects.
    for (const auto& [lo, hi] : std::vector<std::pair<T, T>> { { T (-1), T (1) }, { T (1), T (-1) }, { T (0), T (1) }, { nan, T (1) }, { T (-1), nan } })
        k.push_back (mapping<T> ("vClip " + describe (lo) + " " + describe (hi), "vClip", 1, [=] (auto& t, A a, unsigned n) { t.vClip (a[0], lo, hi, a[1], n); },
                                 [=] (const T* x, bool, bool) { return minOf (maxOf (x[0], lo), hi); }, true));
    k.push_back (mapping<T> ("vFloor", "vFloor", 1, [] (auto& t, A a, unsigned n) { t.vFloor (a[0], a[1], n); }, [] (const T* x, bool, bool) { return floorOf (x[0]); }));
    // Subtracting the truncated value keeps the sign of the input: −1.25 gives −0.25, where
    // subtracting the floor would give 0.75.
    k.push_back (mapping<T> ("vFrac", "vFrac", 1, [] (auto& t, A a, unsigned n) { t.vFrac (a[0], a[1], n); }, [] (const T* x, bool, bool) { return x[0] - truncOf (x[0]); }));
    // A NaN input fails the >= comparison and is replaced by the threshold. +0 and −0 compare
    // equal, so at a zero threshold the input keeps its own sign.
    for (const T th : { T (0.25), T (0), T (-0.0), nan })
        k.push_back (mapping<T> ("vThreshold " + describe (th), "vThreshold", 1, [=] (auto& t, A a, unsigned n) { t.vThreshold (a[0], th, a[1], n); },
                                 [=] (const T* x, bool, bool) { return choose (x[0] >= th, x[0], th); }, true));
    for (const auto& [th, c] : std::vector<std::pair<T, T>> { { T (0.25), T (1.5) }, { T (0), T (0) }, { nan, T (-2) } })
        k.push_back (mapping<T> ("vThreshSignedConst " + describe (th) + " " + describe (c), "vThreshSignedConst", 1, [=] (auto& t, A a, unsigned n) { t.vThreshSignedConst (a[0], th, c, a[1], n); },
                                 [=] (const T* x, bool, bool) { return thresholdToConstant (x[0], th, c); }, true));
    // Thresholds of both zeros, a negative value and NaN are included because main part and tail
    // follow separate rules, which the model tells apart by mainPart.
    for (const T th : { T (0.5), T (0), T (-0.0), T (-0.5), nan })
    {
        k.push_back (withFlags (mapping<T> ("vSignedThreshold " + describe (th), "vSignedThreshold", 1, [=] (auto& t, A a, unsigned n) { t.vSignedThreshold (a[0], th, a[1], n); },
                                            [=] (const T* x, bool mainPart, bool) { return signedThreshold (x[0], th, mainPart); }, true), false, true));
        // Where the tail begins depends on the lane count: with n = 12, elements 8 to 11 are in
        // the main part for 4 lanes but in the tail for 8 lanes taken one vector at a time. With a
        // NaN threshold the two parts can differ by a NaN against a number, which no tolerance
        // covers.
        k.back().nearlyEqualAcrossTiers = ! std::isnan (th);
    }
    for (const auto& [a, b] : std::vector<std::pair<T, T>> { { T (1.25), T (0.75) }, { T (1), T (1) }, { T (-2), T (0.5) } })
        k.push_back (mapping<T> ("vTri " + describe (a) + " " + describe (b), "vTri", 1, [=] (auto& t, A x, unsigned n) { t.vTri (x[0], a, b, x[1], n); },
                                 [=] (const T* x, bool, bool) { return triangle (x[0], a, b); }));
    // exactNaN stays false because the result is computed, not selected; only the separate tail
    // rule is flagged.
    k.push_back (withFlags (mapping<T> ("vTriNorm", "vTriNorm", 1, [] (auto& t, A a, unsigned n) { t.vTriNorm (a[0], a[1], n); }, [] (const T* x, bool mainPart, bool) { return triangleNormalised (x[0], mainPart); }), false, true));
    // clang-format on

    for (const bool magnitudes : { false, true })
    {
        ArrayKernel<T> s;
        s.label = magnitudes ? "vSignSplit magnitudes" : "vSignSplit";
        s.shape = "vSignSplit";
        s.inputs = 1;
        s.outputs = 2;
        // Only the first output is listed as sharing the input array; the second needs an array of
        // its own.
        s.inPlace = { { 2, 0 } };
        s.ownTail = true;
        s.run = [magnitudes] (const LYRSIMD& t, A a, unsigned n) { t.vSignSplit (a[0], a[1], a[2], n, magnitudes); };
        s.model = [magnitudes] (const T* x, T* out, bool mainPart, bool) {
            const auto parts = signSplit (x[0], magnitudes, mainPart);
            out[0] = parts.positive;
            out[1] = parts.negative;
        };
        k.push_back (s);
    }

    // The lengths cover an empty and a single-coefficient table, small ones, and 64 and 65 on both
    // sides of a power of two.
    for (const unsigned m : { 0u, 1u, 2u, 4u, 64u, 65u })
    {
        const auto c = finiteTable<T> (m, m + 17);
        // The coefficients are captured by copy, since c ends with the loop pass while the record
        // is called later.
        auto poly = mapping<T> (
            "vPoly m=" + std::to_string (m), "vPoly", 1, [c, m] (const LYRSIMD& t, A a, unsigned n) { t.vPoly (a[0], c.data(), m, a[1], n); },
            [c] (const T* x, bool, bool fused) { return polynomial (x[0], c, fused); });
        // Keeping |x| within 0.9 makes the high powers fade: with coefficients inside ±4 the whole
        // sum stays below 4 / (1 − 0.9) = 40. At |x| = 4, a power of 64 would already exceed the
        // float range.
        poly.moderateValues = [] (unsigned count, std::mt19937& rng) { return valuesAround<T> (count, -0.9, 0.9, {}, rng); };
        k.push_back (withFlags (poly, true, false));
    }
    return k;
}

/** vTabi, vTabiExtrp and vInterpQuad over tables of several lengths. */
template <class T>
std::vector<ArrayKernel<T>> lookupKernels()
{
    using namespace detail;
    using A = T* const*;
    std::vector<ArrayKernel<T>> k;

    struct Lookup
    {
        std::string name;
        std::vector<T> table;
        T scale, offset;
        double lo, hi; // input range
        std::vector<T> extras;
    };
    const auto table13 = finiteTable<T> (13, 13);
    std::vector<T> table201 (201);
    // The angle runs from 0 to 2.6, where the sine is not negative, so this table is smooth and
    // lies between 2 and 3, unlike the random ones.
    for (size_t i = 0; i < table201.size(); ++i)
        table201[i] = T (std::sin (double (i) * 0.013) + 2.0);
    // With scale 1 and offset 0 the input is the table position, so −3 to 16 passes both ends of
    // the 13 entries at 0 to 12. The extras hit the last index, the one before it, a point past
    // the end and values far too large for an int. Tables of 2, 1 and 0 entries leave one interval
    // or none to interpolate in.
    const std::vector<Lookup> lookups = {
        { "13 entries", table13, T (1), T (0), -3.0, 16.0, joined (nonFinite<T>(), { T (0), T (-0.0), T (12), T (11), T (12.5), T (1e30), T (-1e30), std::numeric_limits<T>::denorm_min() }) },
        { "13 entries scaled", table13, T (7.5), T (3), -1.0, 2.0, nonFinite<T>() },
        { "201 entries", table201, T (100), T (100), -1.1, 1.1, { T (-1), T (1), T (0), T (0.125) } },
        { "2 entries", { T (0.5), T (-2) }, T (1), T (0), -2.0, 3.0, joined (nonFinite<T>(), { T (1), T (0) }) },
        { "1 entry", { T (6.5) }, T (1), T (0), -2.0, 2.0, nonFinite<T>() },
        { "no entries", {}, T (1), T (0), -2.0, 2.0, nonFinite<T>() },
    };

    for (const auto& l : lookups)
        for (const bool extrapolate : { false, true })
        {
            const auto L = unsigned (l.table.size());
            // The lookup record is captured by copy with its table, so the pointer passed to the
            // kernel stays valid after the local list is gone.
            ArrayKernel<T> t = mapping<T> (
                std::string (extrapolate ? "vTabiExtrp " : "vTabi ") + l.name, extrapolate ? "vTabiExtrp" : "vTabi", 1,
                [l, L, extrapolate] (const LYRSIMD& tier, A a, unsigned n) {
                    if (extrapolate)
                        tier.vTabiExtrp (a[0], l.scale, l.offset, l.table.data(), L, a[1], n);
                    else
                        tier.vTabi (a[0], l.scale, l.offset, l.table.data(), L, a[1], n);
                },
                [l, extrapolate] (const T* x, bool mainPart, bool fused) {
                    return extrapolate ? tableLookupExtrapolated (x[0], l.scale, l.offset, l.table, mainPart, fused)
                                       : tableLookup (x[0], l.scale, l.offset, l.table, mainPart, fused);
                });
            // Set by hand because mapping has no parameters for these two; the model uses both
            // mainPart and fused.
            t.fuses = true;
            t.ownTail = true;
            t.values = [l] (unsigned count, std::mt19937& rng) { return valuesAround (count, l.lo, l.hi, l.extras, rng); };
            // The extras are left out here, since NaN, infinities and ±1e30 cannot be compared
            // within a tolerance. T is spelled out because an empty brace list gives nothing to
            // deduce it from.
            t.moderateValues = [l] (unsigned count, std::mt19937& rng) { return valuesAround<T> (count, l.lo, l.hi, {}, rng); };
            k.push_back (t);
        }

    // The kernel is not told the table length, so the inputs must keep it inside the 40 entries.
    const auto table40 = finiteTable<T> (40, 40);
    ArrayKernel<T> q = mapping<T> (
        "vInterpQuad", "vInterpQuad", 1, [table40] (const LYRSIMD& t, A a, unsigned n) { t.vInterpQuad (table40.data(), a[0], a[1], n); },
        [table40] (const T* x, bool mainPart, bool fused) { return quadraticInterpolation (x[0], table40, mainPart, fused); });
    q.fuses = true;
    q.ownTail = true;
    q.values = [] (unsigned count, std::mt19937& rng) {
        // The upper bound 38.99 truncates to 38, which leaves entry 39, the last, as the neighbour
        // above. No such care is taken at the lower end: negative values, −infinity and NaN are
        // passed in, so the kernel itself has to cope with them.
        return valuesAround<T> (count, -3.0, 38.99, { std::numeric_limits<T>::quiet_NaN(), -std::numeric_limits<T>::infinity(), T (0), T (1), T (2), T (38), T (-0.0), T (1.5) }, rng);
    };
    q.moderateValues = [] (unsigned count, std::mt19937& rng) { return valuesAround<T> (count, -3.0, 38.99, {}, rng); };
    k.push_back (q);
    return k;
}

/** zvAdd, the three zvMul forms, the two zvMulAdd forms, zvMulAdd2 and the
    two forms of vComplexToReal. */
template <class T>
std::vector<ArrayKernel<T>> complexKernels()
{
    using A = T* const*;
    using C = Complex<T>;
    std::vector<ArrayKernel<T>> k;
    // Unlike mapping, this leaves inPlace empty, so each kernel below lists its own permitted
    // overlaps.
    auto kernel = [] (std::string label, std::string shape, int inputs, int outputs) {
        ArrayKernel<T> c;
        c.label = std::move (label);
        c.shape = std::move (shape);
        c.inputs = inputs;
        c.outputs = outputs;
        return c;
    };

    auto add = kernel ("zvAdd", "zvAdd", 4, 2);
    // Each output lies only over the input arrays that feed it: array 4 is x0 + x2 and may replace
    // 0 or 2, while array 5 is x1 + x3 and may replace 1 or 3.
    add.inPlace = { { 4, 0 }, { 5, 1 }, { 4, 2 }, { 5, 3 } };
    add.run = [] (const LYRSIMD& t, A a, unsigned n) { t.zvAdd (a[0], a[1], a[2], a[3], a[4], a[5], n); };
    add.model = [] (const T* x, T* out, bool, bool) {
        out[0] = x[0] + x[2];
        out[1] = x[1] + x[3];
    };
    k.push_back (add);

    // One model serves all three zvMul forms, because an element always reaches it as re, im, re,
    // im, whether the values come from four split arrays or two interleaved ones.
    auto splitProduct = [] (const T* x, T* out, bool, bool fused) {
        const C p = complexProduct<T> ({ x[0], x[1] }, { x[2], x[3] }, fused);
        out[0] = p.re;
        out[1] = p.im;
    };
    auto mul = kernel ("zvMul split", "zvMul split", 4, 2);
    mul.fuses = true;
    mul.inPlace = { { 4, 0 }, { 5, 1 }, { 4, 2 }, { 5, 3 } };
    mul.run = [] (const LYRSIMD& t, A a, unsigned n) {
        const LYRSplitComplex<T> x { a[0], a[1] }, y { a[2], a[3] }, z { a[4], a[5] };
        t.zvMul (&x, &y, &z, n);
    };
    mul.model = splitProduct;
    k.push_back (mul);

    auto mulInPlace = kernel ("zvMul in place", "zvMul in place", 4, 2);
    mulInPlace.fuses = true;
    // The first factor is also the destination, so arrays 4 and 5 start as copies of 0 and 1. The
    // kernel sees only the copies; the model reads the originals.
    mulInPlace.seeds = { { 4, 0 }, { 5, 1 } };
    mulInPlace.run = [] (const LYRSIMD& t, A a, unsigned n) {
        LYRSplitComplex<T> x { a[4], a[5] };
        const LYRSplitComplex<T> y { a[2], a[3] };
        t.zvMul (&x, &y, n);
    };
    mulInPlace.model = splitProduct;
    k.push_back (mulInPlace);

    auto mulInterleaved = kernel ("zvMul interleaved", "zvMul interleaved", 2, 1);
    mulInterleaved.fuses = true;
    // Both inputs and the output are interleaved, so each of the three arrays holds 2n values for
    // n elements.
    mulInterleaved.interleaved = 0b111;
    mulInterleaved.inPlace = { { 2, 0 }, { 2, 1 } };
    mulInterleaved.run = [] (const LYRSIMD& t, A a, unsigned n) {
        // The casts need LYRComplex<T> to be laid out as two consecutive T, the real part first,
        // which is the order the model reads.
        t.zvMul (reinterpret_cast<const LYRComplex<T>*> (a[0]), reinterpret_cast<const LYRComplex<T>*> (a[1]), reinterpret_cast<LYRComplex<T>*> (a[2]), n);
    };
    mulInterleaved.model = splitProduct;
    k.push_back (mulInterleaved);

    auto mulAddInterleaved = kernel ("zvMulAdd interleaved", "zvMulAdd interleaved", 3, 1);
    mulAddInterleaved.fuses = true;
    mulAddInterleaved.ownTail = true;
    // Bit 2 belongs to the starting values. It has to match bit 3 of the output, or the seed copy
    // would cover only part of it.
    mulAddInterleaved.interleaved = 0b1111;
    mulAddInterleaved.seeds = { { 3, 2 } };
    // The output may lie over either factor but is not paired with array 2, which the kernel never
    // receives.
    mulAddInterleaved.inPlace = { { 3, 0 }, { 3, 1 } };
    mulAddInterleaved.run = [] (const LYRSIMD& t, A a, unsigned n) {
        t.zvMulAdd (reinterpret_cast<const LYRComplex<T>*> (a[0]), reinterpret_cast<const LYRComplex<T>*> (a[1]), reinterpret_cast<LYRComplex<T>*> (a[3]), n);
    };
    mulAddInterleaved.model = [] (const T* x, T* out, bool mainPart, bool fused) {
        // The last pair, x4 and x5, is the value that the output held before the call.
        const C r = interleavedMulAdd<T> ({ x[0], x[1] }, { x[2], x[3] }, { x[4], x[5] }, mainPart, fused);
        out[0] = r.re;
        out[1] = r.im;
    };
    k.push_back (mulAddInterleaved);

    auto mulAdd = kernel ("zvMulAdd split", "zvMulAdd split", 6, 2);
    mulAdd.fuses = true;
    mulAdd.ownTail = true;
    // Arrays 4 and 5 are the starting values and 6 and 7 the accumulated outputs, so run skips 4
    // and 5.
    mulAdd.seeds = { { 6, 4 }, { 7, 5 } };
    mulAdd.inPlace = { { 6, 0 }, { 7, 1 }, { 6, 2 }, { 7, 3 } };
    mulAdd.run = [] (const LYRSIMD& t, A a, unsigned n) { t.zvMulAdd (a[0], a[1], a[2], a[3], a[6], a[7], n); };
    mulAdd.model = [] (const T* x, T* out, bool mainPart, bool fused) {
        const C r = splitMulAdd<T> ({ x[0], x[1] }, { x[2], x[3] }, { x[4], x[5] }, mainPart, fused);
        out[0] = r.re;
        out[1] = r.im;
    };
    k.push_back (mulAdd);

    // Arrays 0, 1 and 2, 3 are the two first factors, 4, 5 the factor they share, 6 to 9 the
    // starting values and 10 to 13 the outputs.
    auto mulAdd2 = kernel ("zvMulAdd2", "zvMulAdd2", 10, 4);
    mulAdd2.fuses = true;
    mulAdd2.ownTail = true;
    mulAdd2.seeds = { { 10, 6 }, { 11, 7 }, { 12, 8 }, { 13, 9 } };
    // The shared factor is paired only with the second output, arrays 12 and 13. Overlaying it
    // with the first would let the first result replace a factor that the second product still
    // needs.
    mulAdd2.inPlace = { { 10, 0 }, { 11, 1 }, { 12, 2 }, { 13, 3 }, { 12, 4 }, { 13, 5 } };
    mulAdd2.run = [] (const LYRSIMD& t, A a, unsigned n) { t.zvMulAdd2 (a[0], a[1], a[2], a[3], a[4], a[5], a[10], a[11], a[12], a[13], n); };
    mulAdd2.model = [] (const T* x, T* out, bool mainPart, bool fused) {
        const C b { x[4], x[5] };
        // Each result follows the same rule as the split zvMulAdd, so the double kernel is
        // modelled as two independent calls with b in common.
        const C r1 = splitMulAdd<T> ({ x[0], x[1] }, b, { x[6], x[7] }, mainPart, fused);
        const C r2 = splitMulAdd<T> ({ x[2], x[3] }, b, { x[8], x[9] }, mainPart, fused);
        out[0] = r1.re;
        out[1] = r1.im;
        out[2] = r2.re;
        out[3] = r2.im;
    };
    k.push_back (mulAdd2);

    for (const bool records : { false, true })
    {
        auto split = kernel (records ? "vComplexToReal LYRComplex" : "vComplexToReal", "vComplexToReal", 1, 2);
        // Only the input is interleaved: it holds 2n values, and each output holds n.
        split.interleaved = 0b1;
        // Values are only copied, so even the bits of a NaN must come through unchanged.
        split.exactNaN = true;
        // The pointer type selects the overload: the same array is passed once as LYRComplex
        // records and once as plain T values.
        split.run = [records] (const LYRSIMD& t, A a, unsigned n) {
            if (records)
                t.vComplexToReal (reinterpret_cast<const LYRComplex<T>*> (a[0]), a[1], a[2], n);
            else
                t.vComplexToReal (static_cast<const T*> (a[0]), a[1], a[2], n);
        };
        split.model = [] (const T* x, T* out, bool, bool) {
            out[0] = x[0];
            out[1] = x[1];
        };
        k.push_back (split);
    }
    return k;
}
/** Every element-wise kernel of the lists above. */
template <class T>
std::vector<ArrayKernel<T>> allArrayKernels()
{
    std::vector<ArrayKernel<T>> all;
    for (auto list : { arithmeticKernels<T>(), shapingKernels<T>(), lookupKernels<T>(), complexKernels<T>() })
        all.insert (all.end(), list.begin(), list.end());
    return all;
}

/** The outputs of one call, every array apart. */
template <class T>
std::vector<std::vector<T>> outputsOf (const LYRSIMD& tier, const ArrayKernel<T>& k, const std::vector<std::vector<T>>& in, unsigned n)
{
    // The inputs are copied, so the caller's arrays stay unchanged. in must hold k.inputs arrays,
    // each with n times valuesPerElement values.
    std::vector<std::vector<T>> arrays (in);
    // Each output gets 64 bytes of zeros beyond its values, 16 floats or 8 doubles, so even n = 0
    // gives the kernel a real array.
    for (int o = 0; o < k.outputs; ++o)
        arrays.emplace_back (n * k.valuesPerElement (k.inputs + o) + 64 / sizeof (T), T (0));
    // Seeds must be in place before run, since these kernels read their outputs. The source must
    // not be longer than the output, as std::copy does not check.
    for (const auto& [output, source] : k.seeds)
        std::copy (in[size_t (source)].begin(), in[size_t (source)].end(), arrays[size_t (output)].begin());
    std::vector<T*> pointers;
    for (auto& a : arrays)
        pointers.push_back (a.data());
    k.run (tier, pointers.data(), n);
    std::vector<std::vector<T>> out;
    // The padding is cut off, so results from different tiers can be compared vector by vector at
    // equal length.
    for (int o = 0; o < k.outputs; ++o)
        out.emplace_back (arrays[size_t (k.inputs + o)].begin(), arrays[size_t (k.inputs + o)].begin() + n * k.valuesPerElement (k.inputs + o));
    return out;
}
} // namespace tiermodels
