// The edge cases of the kernels' contracts, one table per family, run on
// every tier this processor runs: each case fills a call with one value per
// operand and reads element 0, once in a call of one element (the tail) and
// once in a call of 192 (the main part of every tier). The values are those
// of the tiers that fuse; a case that gives the unfused values as well runs on
// every tier, the others on the fusing tiers only (or, marked so, on the
// tiers without FMA only).

#include "NearOne.h"
#include "ScalarModels.h"

#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <optional>

using namespace tiermodels;

namespace
{
using Results = std::vector<double>;

/** One edge case: the results of element 0 in the main part and the tail. */
struct EdgeCase
{
    // Printed with a failure, as the rows of a table share one test.
    const char* what;
    // Makes the call with n elements and returns element 0 of each output, in the order in which
    // main and tail list them. The rows of sums ignore n and use lengths of their own.
    std::function<Results (const LYRSIMD&, unsigned n)> run;
    // Expected for mainPart and for tailOnly elements. They are separate because some kernels
    // compute the two parts differently.
    Results main, tail;
    // Set both or neither: check looks at unfusedMain alone to decide whether a row runs, then
    // dereferences both.
    std::optional<Results> unfusedMain = {}, unfusedTail = {}; // the values of the tiers without FMA, where given
    bool unfusedOnly = false;                                  // main and tail are the unfused values themselves
};

// 192 is a multiple of 64, so vector steps of up to 64 elements leave no remainder, and element 0
// is in the main part. A single element is too few for a vector.
constexpr unsigned mainPart = 192, tailOnly = 1;
const double nan = std::numeric_limits<double>::quiet_NaN();
// x86 sets the sign bit of the NaN it makes for an invalid operation such as 0 / 0, inf · 0 or inf
// - inf. Rows that expect a generated NaN therefore name this one, while rows that expect an
// operand's NaN passed on name nan.
const double negativeNaN = -std::numeric_limits<double>::quiet_NaN();
const double inf = HUGE_VAL;

/** Bit for bit; a NaN expectation matches any NaN of the same sign. */
bool matches (double got, double want)
{
    // The sign of a NaN is part of the contract, its payload is not.
    if (std::isnan (want))
        return std::isnan (got) && std::signbit (got) == std::signbit (want);
    // Compares bits because == takes -0 and +0 for equal, and several rows exist to tell them
    // apart.
    return bitsOf (got) == bitsOf (want);
}

// Calls over n copies of each operand, returning element 0 of each output.
template <class T, class F>
Results one (unsigned n, T a, F&& call)
{
    // 99 is none of the expected results, so an output the kernel leaves unwritten fails instead
    // of passing as a plausible 0. T comes from the operand: 3.0f calls the float kernel and 3.0
    // the double one. Widening to double is exact, so the later comparison of bits loses nothing.
    std::vector<T> A (n, a), out (n, T (99));
    call (A.data(), out.data());
    return { double (out[0]) };
}

// Passes the operands on in the order given, output last. That matches the parameter order of the
// two-operand kernels, so a row can forward the pointers as a pack and append n.
template <class T, class F>
Results two (unsigned n, T a, T b, F&& call)
{
    std::vector<T> A (n, a), B (n, b), out (n, T (99));
    call (A.data(), B.data(), out.data());
    return { double (out[0]) };
}

// Same scheme for three operands; rows on the order of rounding rely on a, b and c arriving in
// their places.
template <class T, class F>
Results three (unsigned n, T a, T b, T c, F&& call)
{
    std::vector<T> A (n, a), B (n, b), C (n, c), out (n, T (99));
    call (A.data(), B.data(), C.data(), out.data());
    return { double (out[0]) };
}

// Same scheme for two pairs, a with b and c with d. Exchanging the pairs is a case of its own in
// the table below.
template <class T, class F>
Results four (unsigned n, T a, T b, T c, T d, F&& call)
{
    std::vector<T> A (n, a), B (n, b), C (n, c), D (n, d), out (n, T (99));
    call (A.data(), B.data(), C.data(), D.data(), out.data());
    return { double (out[0]) };
}

// Their exact product is 1 - 2^-104, which rounds to 1 in double. Subtracting 1 then leaves
// -2^-104 if the product was fused and 0 if it was rounded first, so one call shows which
// happened.
const double d52 = 1.0 + 0x1p-52, e52 = 1.0 - 0x1p-52;

// clang-format off
const EdgeCase elementwise[] = {
    { "vDiv 1 / +0", [] (auto& k, unsigned n) { return two (n, 1.0, 0.0, [&] (auto... p) { k.vDiv (p..., n); }); }, { inf }, { inf }, { { inf } }, { { inf } } },
    { "vDiv 1 / -0", [] (auto& k, unsigned n) { return two (n, 1.0, -0.0, [&] (auto... p) { k.vDiv (p..., n); }); }, { -inf }, { -inf }, { { -inf } }, { { -inf } } },
    { "vDiv 0 / 0", [] (auto& k, unsigned n) { return two (n, 0.0, 0.0, [&] (auto... p) { k.vDiv (p..., n); }); }, { negativeNaN }, { negativeNaN }, { { negativeNaN } }, { { negativeNaN } } },
    { "svDiv 1 / 3 correctly rounded (float)", [] (auto& k, unsigned n) { return one (n, 3.0f, [&] (auto a, auto o) { k.svDiv (1.0f, a, o, n); }); }, { double (1.0f / 3.0f) }, { double (1.0f / 3.0f) }, { { double (1.0f / 3.0f) } }, { { double (1.0f / 3.0f) } } },
    { "svDiv 2 / -0", [] (auto& k, unsigned n) { return one (n, -0.0, [&] (auto a, auto o) { k.svDiv (2.0, a, o, n); }); }, { -inf }, { -inf }, { { -inf } }, { { -inf } } },
    { "vsDiv 5 / 3 (float): a true division", [] (auto& k, unsigned n) { return one (n, 5.0f, [&] (auto a, auto o) { k.vsDiv (a, 3.0f, o, n); }); }, { double (1.6666666f) }, { double (1.6666666f) }, { { double (1.6666666f) } }, { { double (1.6666666f) } } },
    { "vsDiv 5 / 3 (double): a true division", [] (auto& k, unsigned n) { return one (n, 5.0, [&] (auto a, auto o) { k.vsDiv (a, 3.0, o, n); }); }, { 1.6666666666666667 }, { 1.6666666666666667 }, { { 1.6666666666666667 } }, { { 1.6666666666666667 } } },
    { "vsDiv -5 / +0", [] (auto& k, unsigned n) { return one (n, -5.0, [&] (auto a, auto o) { k.vsDiv (a, 0.0, o, n); }); }, { -inf }, { -inf }, { { -inf } }, { { -inf } } },
    { "vSq -0", [] (auto& k, unsigned n) { return one (n, -0.0, [&] (auto a, auto o) { k.vSq (a, o, n); }); }, { 0.0 }, { 0.0 }, { { 0.0 } }, { { 0.0 } } },
    { "vSq 2^600 overflows", [] (auto& k, unsigned n) { return one (n, 0x1p600, [&] (auto a, auto o) { k.vSq (a, o, n); }); }, { inf }, { inf }, { { inf } }, { { inf } } },
};

// With two products, the first is kept exact and the second rounded: d52 · e52 gives -2^-104 in
// first place, but 0 in second place, where it has already become 1. A fused product cannot
// overflow in between either: 2^1024 - 2^1023 gives 2^1023, where the unfused tiers reach inf.
// vMulMul multiplies from the left, so 2^600 · 2^600 is inf before 2^-600 can bring it back.
// vAddMul rounds its sum first: 1 + 2^-53 becomes 1 and the result 3, while the exact value would
// round to 3 + 2^-51.
const EdgeCase multiplyAdd[] = {
    { "vMulAdd (1 + 2^-52)(1 - 2^-52) - 1", [] (auto& k, unsigned n) { return three (n, d52, e52, -1.0, [&] (auto... p) { k.vMulAdd (p..., n); }); }, { -0x1p-104 }, { -0x1p-104 }, { { 0.0 } }, { { 0.0 } } },
    { "vMulAdd float (1 + 2^-23)(1 - 2^-23) - 1", [] (auto& k, unsigned n) { return three (n, 1.0f + 0x1p-23f, 1.0f - 0x1p-23f, -1.0f, [&] (auto... p) { k.vMulAdd (p..., n); }); }, { -0x1p-46 }, { -0x1p-46 }, { { 0.0 } }, { { 0.0 } } },
    { "vMulSub (1 + 2^-52)(1 - 2^-52) - 1", [] (auto& k, unsigned n) { return three (n, d52, e52, 1.0, [&] (auto... p) { k.vMulSub (p..., n); }); }, { -0x1p-104 }, { -0x1p-104 }, { { 0.0 } }, { { 0.0 } } },
    { "vMulMulAdd (1 + 2^-52)(1 - 2^-52) + (-1)(1)", [] (auto& k, unsigned n) { return four (n, d52, e52, -1.0, 1.0, [&] (auto... p) { k.vMulMulAdd (p..., n); }); }, { -0x1p-104 }, { -0x1p-104 }, { { 0.0 } }, { { 0.0 } } },
    { "vMulMulAdd with the pairs exchanged", [] (auto& k, unsigned n) { return four (n, -1.0, 1.0, d52, e52, [&] (auto... p) { k.vMulMulAdd (p..., n); }); }, { 0.0 }, { 0.0 }, { { 0.0 } }, { { 0.0 } } },
    { "vMulMulSub (1 + 2^-52)(1 - 2^-52) - 1·1", [] (auto& k, unsigned n) { return four (n, d52, e52, 1.0, 1.0, [&] (auto... p) { k.vMulMulSub (p..., n); }); }, { -0x1p-104 }, { -0x1p-104 }, { { 0.0 } }, { { 0.0 } } },
    { "vMulMulSub with the pairs exchanged", [] (auto& k, unsigned n) { return four (n, 1.0, 1.0, d52, e52, [&] (auto... p) { k.vMulMulSub (p..., n); }); }, { 0.0 }, { 0.0 }, { { 0.0 } }, { { 0.0 } } },
    { "vsMulsMulAdd (1 + 2^-52)(1 - 2^-52) + (-1)(1)", [] (auto& k, unsigned n) { return two (n, d52, -1.0, [&] (auto a, auto b, auto o) { k.vsMulsMulAdd (a, e52, b, 1.0, o, n); }); }, { -0x1p-104 }, { -0x1p-104 }, { { 0.0 } }, { { 0.0 } } },
    { "vMulAdd 2^512 · 2^512 - 2^1023 stays finite", [] (auto& k, unsigned n) { return three (n, 0x1p512, 0x1p512, -0x1p1023, [&] (auto... p) { k.vMulAdd (p..., n); }); }, { 0x1p1023 }, { 0x1p1023 }, { { inf } }, { { inf } } },
    { "vMulMul (2^600 · 2^600) · 2^-600 overflows first", [] (auto& k, unsigned n) { return three (n, 0x1p600, 0x1p600, 0x1p-600, [&] (auto... p) { k.vMulMul (p..., n); }); }, { inf }, { inf }, { { inf } }, { { inf } } },
    { "vMulMul (2^600 · 2^-600) · 2^600", [] (auto& k, unsigned n) { return three (n, 0x1p600, 0x1p-600, 0x1p600, [&] (auto... p) { k.vMulMul (p..., n); }); }, { 0x1p600 }, { 0x1p600 }, { { 0x1p600 } }, { { 0x1p600 } } },
    { "vAddMul (1 + 2^-53) · 3", [] (auto& k, unsigned n) { return three (n, 1.0, 0x1p-53, 3.0, [&] (auto... p) { k.vAddMul (p..., n); }); }, { 3.0 }, { 3.0 }, { { 3.0 } }, { { 3.0 } } },
    { "vMulAdd inf · 0 + 1", [] (auto& k, unsigned n) { return three (n, inf, 0.0, 1.0, [&] (auto... p) { k.vMulAdd (p..., n); }); }, { negativeNaN }, { negativeNaN }, { { negativeNaN } }, { { negativeNaN } } },
};

// Main part and tail of vCrossfade may differ in the last bit, so both values are spelled out.
// Weight 1 need not return A: 1e-30 is lost against B = 1 and the result is 0. The first row has
// no unfused values and is skipped on tiers without FMA; the one marked true is skipped on tiers
// with it. vMidSide adds and subtracts before it halves: 1 and 0.5 give 1.5 / 2 and 0.5 / 2, while
// DBL_MAX + DBL_MAX is inf already and stays inf.
const EdgeCase crossfadeAndMidSide[] = {
    { "vCrossfade 1, 3, weight 0.1", [] (auto& k, unsigned n) { return three (n, 1.0, 3.0, 0.1, [&] (auto... p) { k.vCrossfade (p..., n); }); }, { 2.8000000000000003 }, { 2.8 } },
    { "vCrossfade 0.3, 0.1, weight 1", [] (auto& k, unsigned n) { return three (n, 0.3, 0.1, 1.0, [&] (auto... p) { k.vCrossfade (p..., n); }); }, { 0.30000000000000004 }, { 0.3 }, { { 0.30000000000000004 } }, { { 0.3 } } },
    { "vCrossfade 0.7, -0.2, weight 0.35 without FMA", [] (auto& k, unsigned n) { return three (n, 0.7, -0.2, 0.35, [&] (auto... p) { k.vCrossfade (p..., n); }); }, { 0.11499999999999995 }, { 0.11499999999999994 }, { { 0.11499999999999995 } }, { { 0.11499999999999994 } }, true },
    { "vCrossfade 1e-30, 1, weight 1", [] (auto& k, unsigned n) { return three (n, 1e-30, 1.0, 1.0, [&] (auto... p) { k.vCrossfade (p..., n); }); }, { 0.0 }, { 0.0 }, { { 0.0 } }, { { 0.0 } } },
    { "vCrossfade weight 0 gives B (-0 comes out +0)", [] (auto& k, unsigned n) { return three (n, 5.0, -0.0, 0.0, [&] (auto... p) { k.vCrossfade (p..., n); }); }, { 0.0 }, { 0.0 }, { { 0.0 } }, { { 0.0 } } },
    { "vCrossfade weight 2 extrapolates", [] (auto& k, unsigned n) { return three (n, 1.0, 0.0, 2.0, [&] (auto... p) { k.vCrossfade (p..., n); }); }, { 2.0 }, { 2.0 }, { { 2.0 } }, { { 2.0 } } },
    { "vMidSide halving 1, 0.5", [] (auto& k, unsigned n) { std::vector<double> a (n, 1.0), b (n, 0.5), m (n), s (n); k.vMidSide (a.data(), b.data(), m.data(), s.data(), n, true); return Results { m[0], s[0] }; }, { 0.75, 0.25 }, { 0.75, 0.25 }, { { 0.75, 0.25 } }, { { 0.75, 0.25 } } },
    { "vMidSide back: 0.75, 0.25", [] (auto& k, unsigned n) { std::vector<double> a (n, 0.75), b (n, 0.25), m (n), s (n); k.vMidSide (a.data(), b.data(), m.data(), s.data(), n, false); return Results { m[0], s[0] }; }, { 1.0, 0.5 }, { 1.0, 0.5 }, { { 1.0, 0.5 } }, { { 1.0, 0.5 } } },
    { "vMidSide halving loses 2^-60 against 1", [] (auto& k, unsigned n) { std::vector<double> a (n, 1.0), b (n, 0x1p-60), m (n), s (n); k.vMidSide (a.data(), b.data(), m.data(), s.data(), n, true); return Results { m[0], s[0] }; }, { 0.5, 0.5 }, { 0.5, 0.5 }, { { 0.5, 0.5 } }, { { 0.5, 0.5 } } },
    { "vMidSide halving overflows before halving", [] (auto& k, unsigned n) { std::vector<double> a (n, DBL_MAX), m (n), s (n); k.vMidSide (a.data(), a.data(), m.data(), s.data(), n, true); return Results { m[0], s[0] }; }, { inf, 0.0 }, { inf, 0.0 }, { { inf, 0.0 } }, { { inf, 0.0 } } },
};

// These calls fix their own lengths, so main and tail hold the same values. In float 2^24 + 1
// rounds back to 2^24; adding the ones singly would lose all eight, and the expected mean needs
// them gathered apart from the large value. In the dot product (1 + 2^-12)^2 is 1 + 2^-11 + 2^-24:
// fused, the last term survives the subtraction of 1 + 2^-11, otherwise it is rounded away. The
// empty calls pass null, so nothing may be read; the two means are reduced to an isnan flag, which
// leaves the NaN's sign open.
const EdgeCase sums[] = {
    { "mean of 2^24 and eight ones (float)", [] (auto& k, unsigned) { std::vector<float> a (9, 1.0f); a[0] = 0x1p24f; float r; k.mean (a.data(), &r, 9); return Results { r }; }, { double ((0x1p24f + 8.0f) / 9.0f) }, { double ((0x1p24f + 8.0f) / 9.0f) }, { { double ((0x1p24f + 8.0f) / 9.0f) } }, { { double ((0x1p24f + 8.0f) / 9.0f) } } },
    { "dotProduct of two floats, fused tail", [] (auto& k, unsigned) { const float a[] = { 1.00048828125f, 1.000244140625f }, b[] = { -1.0f, 1.000244140625f }; float r; k.dotProduct (a, b, &r, 2); return Results { r }; }, { 0x1p-24 }, { 0x1p-24 }, { { 0.0 } }, { { 0.0 } } },
    { "mean, meanSq of nothing: NaN; sumSq, dotProduct: +0", [] (auto& k, unsigned) { double m, q, s, d; k.mean (nullptr, &m, 0); k.meanSq (nullptr, &q, 0); k.sumSq (nullptr, &s, 0); k.dotProduct (nullptr, nullptr, &d, 0); return Results { std::isnan (m) ? 1.0 : 0.0, std::isnan (q) ? 1.0 : 0.0, s, d }; }, { 1, 1, 0, 0 }, { 1, 1, 0, 0 }, { { 1, 1, 0, 0 } }, { { 1, 1, 0, 0 } } },
};

// vPoly takes the highest power first: {1, -3, 3, -1} is (x - 1)^3, about -0.027 at 0.7, where the
// reverse order would give +0.027. A single coefficient is returned without x entering, even for
// NaN. The two longer polynomials depend on fused steps and give no unfused values. vFrac keeps
// the sign of its input, -2.75 giving -0.75 and not 0.25, and for infinity it ends in inf - inf.
// The last two vTriNorm rows pin inputs where main part and tail disagree, by one rounding step at
// 0.49999997 and by 2 against 0 at 8388609.
const EdgeCase polynomialsAndRounding[] = {
    { "vPoly of one coefficient at NaN", [] (auto& k, unsigned n) { const double c[] = { 4.5 }; return one (n, nan, [&] (auto a, auto o) { k.vPoly (a, c, 1, o, n); }); }, { 4.5 }, { 4.5 }, { { 4.5 } }, { { 4.5 } } },
    { "vPoly {1, 1, 1, 1} at 0.3 (float)", [] (auto& k, unsigned n) { const float c[] = { 1, 1, 1, 1 }; return one (n, 0.3f, [&] (auto a, auto o) { k.vPoly (a, c, 4, o, n); }); }, { double (1.4169999f) }, { double (1.4169999f) } },
    { "vPoly {1, -3, 3, -1} at 0.7 (float)", [] (auto& k, unsigned n) { const float c[] = { 1, -3, 3, -1 }; return one (n, 0.7f, [&] (auto a, auto o) { k.vPoly (a, c, 4, o, n); }); }, { double (-0.02700004f) }, { double (-0.02700004f) } },
    { "vFloor -0.5", [] (auto& k, unsigned n) { return one (n, -0.5, [&] (auto... p) { k.vFloor (p..., n); }); }, { -1.0 }, { -1.0 }, { { -1.0 } }, { { -1.0 } } },
    { "vFloor -0", [] (auto& k, unsigned n) { return one (n, -0.0, [&] (auto... p) { k.vFloor (p..., n); }); }, { -0.0 }, { -0.0 }, { { -0.0 } }, { { -0.0 } } },
    { "vFloor 1e30 (float)", [] (auto& k, unsigned n) { return one (n, 1e30f, [&] (auto... p) { k.vFloor (p..., n); }); }, { double (1e30f) }, { double (1e30f) }, { { double (1e30f) } }, { { double (1e30f) } } },
    { "vFrac -2.75", [] (auto& k, unsigned n) { return one (n, -2.75, [&] (auto... p) { k.vFrac (p..., n); }); }, { -0.75 }, { -0.75 }, { { -0.75 } }, { { -0.75 } } },
    { "vFrac -3 gives +0", [] (auto& k, unsigned n) { return one (n, -3.0, [&] (auto... p) { k.vFrac (p..., n); }); }, { 0.0 }, { 0.0 }, { { 0.0 } }, { { 0.0 } } },
    { "vFrac +inf", [] (auto& k, unsigned n) { return one (n, inf, [&] (auto... p) { k.vFrac (p..., n); }); }, { negativeNaN }, { negativeNaN }, { { negativeNaN } }, { { negativeNaN } } },
    { "vRec -inf", [] (auto& k, unsigned n) { return one (n, -inf, [&] (auto... p) { k.vRec (p..., n); }); }, { -0.0 }, { -0.0 }, { { -0.0 } }, { { -0.0 } } },
    { "vTri 2, 0.5 at 1", [] (auto& k, unsigned n) { return one (n, 1.0, [&] (auto a, auto o) { k.vTri (a, 2.0, 0.5, o, n); }); }, { 2.0 }, { 2.0 }, { { 2.0 } }, { { 2.0 } } },
    { "vTri 1, 1 at -0.25", [] (auto& k, unsigned n) { return one (n, -0.25, [&] (auto a, auto o) { k.vTri (a, 1.0, 1.0, o, n); }); }, { 0.5 }, { 0.5 }, { { 0.5 } }, { { 0.5 } } },
    { "vTriNorm -0 gives +0", [] (auto& k, unsigned n) { return one (n, -0.0, [&] (auto... p) { k.vTriNorm (p..., n); }); }, { 0.0 }, { 0.0 }, { { 0.0 } }, { { 0.0 } } },
    { "vTriNorm 0.49999997 (float)", [] (auto& k, unsigned n) { return one (n, 0.49999997f, [&] (auto... p) { k.vTriNorm (p..., n); }); }, { 1.0 }, { double (0.99999994f) }, { { 1.0 } }, { { double (0.99999994f) } } },
    { "vTriNorm 8388609 (float)", [] (auto& k, unsigned n) { return one (n, 8388609.0f, [&] (auto... p) { k.vTriNorm (p..., n); }); }, { 2.0 }, { 0.0 }, { { 2.0 } }, { { 0.0 } } },
};

// vMax returns its second operand when the two are equal or one is NaN, as the SSE maximum does:
// (+0, -0) gives -0 and (NaN, 1) gives 1. vClip sends NaN to the lower bound. vThreshSignedConst
// takes NaN as below the threshold and negates c there, so c = +0 comes out as -0.
// vSignedThreshold goes by the sign bit: -0 and -NaN both give -0.5. Its main part and tail part
// ways for a NaN threshold, NaN against 3, and for a threshold of -0 at +0. Swapping the operands
// of a comparison would change several of these rows.
const EdgeCase signAndThresholds[] = {
    { "vAbs of a NaN with its sign set", [] (auto& k, unsigned n) { return one (n, negativeNaN, [&] (auto... p) { k.vAbs (p..., n); }); }, { nan }, { nan }, { { nan } }, { { nan } } },
    { "vCopySign (NaN, -1)", [] (auto& k, unsigned n) { return two (n, nan, -1.0, [&] (auto... p) { k.vCopySign (p..., n); }); }, { negativeNaN }, { negativeNaN }, { { negativeNaN } }, { { negativeNaN } } },
    { "vCopySign (-5, +NaN)", [] (auto& k, unsigned n) { return two (n, -5.0, nan, [&] (auto... p) { k.vCopySign (p..., n); }); }, { 5.0 }, { 5.0 }, { { 5.0 } }, { { 5.0 } } },
    { "vMax (+0, -0)", [] (auto& k, unsigned n) { return two (n, 0.0, -0.0, [&] (auto... p) { k.vMax (p..., n); }); }, { -0.0 }, { -0.0 }, { { -0.0 } }, { { -0.0 } } },
    { "vMax (NaN, 1)", [] (auto& k, unsigned n) { return two (n, nan, 1.0, [&] (auto... p) { k.vMax (p..., n); }); }, { 1.0 }, { 1.0 }, { { 1.0 } }, { { 1.0 } } },
    { "vMaxMag (-2, -NaN) clears the NaN's sign", [] (auto& k, unsigned n) { return two (n, -2.0, negativeNaN, [&] (auto... p) { k.vMaxMag (p..., n); }); }, { nan }, { nan }, { { nan } }, { { nan } } },
    { "vClip NaN to [-1, 1]", [] (auto& k, unsigned n) { return one (n, nan, [&] (auto a, auto o) { k.vClip (a, -1.0, 1.0, o, n); }); }, { -1.0 }, { -1.0 }, { { -1.0 } }, { { -1.0 } } },
    { "vClip -0 to [+0, 1]", [] (auto& k, unsigned n) { return one (n, -0.0, [&] (auto a, auto o) { k.vClip (a, 0.0, 1.0, o, n); }); }, { 0.0 }, { 0.0 }, { { 0.0 } }, { { 0.0 } } },
    { "vThreshold +0 keeps -0", [] (auto& k, unsigned n) { return one (n, -0.0, [&] (auto a, auto o) { k.vThreshold (a, 0.0, o, n); }); }, { -0.0 }, { -0.0 }, { { -0.0 } }, { { -0.0 } } },
    { "vThreshold NaN threshold", [] (auto& k, unsigned n) { return one (n, 2.0, [&] (auto a, auto o) { k.vThreshold (a, nan, o, n); }); }, { nan }, { nan }, { { nan } }, { { nan } } },
    { "vThreshSignedConst at the threshold: +c in both parts", [] (auto& k, unsigned n) { return one (n, 0.0, [&] (auto a, auto o) { k.vThreshSignedConst (a, 0.0, 1.0, o, n); }); }, { 1.0 }, { 1.0 }, { { 1.0 } }, { { 1.0 } } },
    { "vThreshSignedConst NaN: -c in both parts", [] (auto& k, unsigned n) { return one (n, nan, [&] (auto a, auto o) { k.vThreshSignedConst (a, 0.0, 1.0, o, n); }); }, { -1.0 }, { -1.0 }, { { -1.0 } }, { { -1.0 } } },
    { "vThreshSignedConst c = +0 below", [] (auto& k, unsigned n) { return one (n, -0.5, [&] (auto a, auto o) { k.vThreshSignedConst (a, 0.0, 0.0, o, n); }); }, { -0.0 }, { -0.0 }, { { -0.0 } }, { { -0.0 } } },
    { "vSignedThreshold 0.5 at -0", [] (auto& k, unsigned n) { return one (n, -0.0, [&] (auto a, auto o) { k.vSignedThreshold (a, 0.5, o, n); }); }, { -0.5 }, { -0.5 }, { { -0.5 } }, { { -0.5 } } },
    { "vSignedThreshold 0.5 at -NaN", [] (auto& k, unsigned n) { return one (n, negativeNaN, [&] (auto a, auto o) { k.vSignedThreshold (a, 0.5, o, n); }); }, { -0.5 }, { -0.5 }, { { -0.5 } }, { { -0.5 } } },
    { "vSignedThreshold NaN threshold at 3", [] (auto& k, unsigned n) { return one (n, 3.0, [&] (auto a, auto o) { k.vSignedThreshold (a, nan, o, n); }); }, { nan }, { 3.0 }, { { nan } }, { { 3.0 } } },
    { "vSignedThreshold -0 at +0", [] (auto& k, unsigned n) { return one (n, 0.0, [&] (auto a, auto o) { k.vSignedThreshold (a, -0.0, o, n); }); }, { -0.0 }, { 0.0 }, { { -0.0 } }, { { 0.0 } } },
    { "vSignSplit -3", [] (auto& k, unsigned n) { std::vector<double> x (n, -3.0), p (n), m (n); k.vSignSplit (x.data(), p.data(), m.data(), n, true); return Results { p[0], m[0] }; }, { 0.0, 3.0 }, { 0.0, 3.0 }, { { 0.0, 3.0 } }, { { 0.0, 3.0 } } },
    { "vSignSplit -0", [] (auto& k, unsigned n) { std::vector<double> x (n, -0.0), p (n), m (n); k.vSignSplit (x.data(), p.data(), m.data(), n, false); return Results { p[0], m[0] }; }, { -0.0, 0.0 }, { -0.0, 0.0 }, { { -0.0, 0.0 } }, { { -0.0, 0.0 } } },
    { "vSignSplit +inf: +0 negative part in both parts", [] (auto& k, unsigned n) { std::vector<double> x (n, inf), p (n), m (n); k.vSignSplit (x.data(), p.data(), m.data(), n, false); return Results { p[0], m[0] }; }, { inf, 0.0 }, { inf, 0.0 }, { { inf, 0.0 } }, { { inf, 0.0 } } },
};

// A parabola through squares is x^2 itself, so each expected value is the square of its position:
// 2.25 gives 5.0625, and -1, outside the table, gives 1. The call passes no table length, so
// positions have to suit these five entries.
const std::vector<double> squares { 0, 1, 4, 9, 16 };
// The segments have slopes 1 and 2, which shows which one is extended: -2 follows the first to -2,
// and 4 follows the second to 3 + 2 · 2 = 7.
const std::vector<double> slopes { 0, 1, 3 };

// The first two rows loop over positions and return one result for each, in the order of the list.
// Scale 1 and offset 0 make the position the table index: 1.5 in slopes gives 1 + 0.5 · 2 = 2. For
// NaN, vTabi settles on the first entry in the main part and on the last in the tail, and
// vTabiExtrp at +inf gives NaN in one and inf in the other, so these rows fail if the two parts
// are made alike.
const EdgeCase lookups[] = {
    { "vTabiExtrp {0, 1, 3} at -2, 0.5, 1.5, 2, 4", [] (auto& k, unsigned n) { Results r; for (double x : { -2.0, 0.5, 1.5, 2.0, 4.0 }) { std::vector<double> a (n, x), o (n); k.vTabiExtrp (a.data(), 1.0, 0.0, slopes.data(), 3, o.data(), n); r.push_back (o[0]); } return r; },
      { -2, 0.5, 2, 3, 7 }, { -2, 0.5, 2, 3, 7 }, { { -2, 0.5, 2, 3, 7 } }, { { -2, 0.5, 2, 3, 7 } } },
    { "vInterpQuad on squares at 0.5, 1.5, 2.25, 3.5, -1", [] (auto& k, unsigned n) { Results r; for (double x : { 0.5, 1.5, 2.25, 3.5, -1.0 }) { std::vector<double> b (n, x), o (n); k.vInterpQuad (squares.data(), b.data(), o.data(), n); r.push_back (o[0]); } return r; },
      { 0.25, 2.25, 5.0625, 12.25, 1 }, { 0.25, 2.25, 5.0625, 12.25, 1 }, { { 0.25, 2.25, 5.0625, 12.25, 1 } }, { { 0.25, 2.25, 5.0625, 12.25, 1 } } },
    { "vTabi of one entry at NaN", [] (auto& k, unsigned n) { const double t[] = { 6.5 }; return one (n, nan, [&] (auto a, auto o) { k.vTabi (a, 1.0, 0.0, t, 1, o, n); }); }, { 6.5 }, { 6.5 }, { { 6.5 } }, { { 6.5 } } },
    { "vTabi NaN: first entry in the main part, last in the tail", [] (auto& k, unsigned n) { const double t[] = { 10, 20, 30 }; return one (n, nan, [&] (auto a, auto o) { k.vTabi (a, 1.0, 0.0, t, 3, o, n); }); }, { 10 }, { 30 }, { { 10 } }, { { 30 } } },
    { "vTabiExtrp +inf: NaN in the main part, +inf in the tail", [] (auto& k, unsigned n) { return one (n, inf, [&] (auto a, auto o) { k.vTabiExtrp (a, 1.0, 0.0, slopes.data(), 3, o, n); }); }, { negativeNaN }, { inf }, { { negativeNaN } }, { { inf } } },
};

using swivel_test::tf12;
using swivel_test::tf13;
using swivel_test::td27;

// The split structs hold only pointers, so the six vectors must outlive the call. The four parts
// need one common type, which selects the float or double overload.
template <class T>
Results splitProduct (const LYRSIMD& k, unsigned n, T ar, T ai, T br, T bi)
{
    std::vector<T> Ar (n, ar), Ai (n, ai), Br (n, br), Bi (n, bi), Cr (n), Ci (n);
    const LYRSplitComplex<T> a { Ar.data(), Ai.data() }, b { Br.data(), Bi.data() }, c { Cr.data(), Ci.data() };
    k.zvMul (&a, &b, &c, n);
    return { double (Cr[0]), double (Ci[0]) };
}

// Same product through the interleaved overload, so a row can choose the layout by the helper it
// names.
template <class T>
Results interleavedProduct (const LYRSIMD& k, unsigned n, T ar, T ai, T br, T bi)
{
    std::vector<LYRComplex<T>> A (n, { ar, ai }), B (n, { br, bi }), C (n);
    k.zvMul (A.data(), B.data(), C.data(), n);
    return { double (C[0].re), double (C[0].im) };
}

template <class T>
Results splitMulAdd (const LYRSIMD& k, unsigned n, T x, T y, T accR, T accI)
{
    std::vector<T> X (n, x), Y (n, y), R (n, accR), I (n, accI);
    k.zvMulAdd (X.data(), X.data(), Y.data(), Y.data(), R.data(), I.data(), n);
    return { double (R[0]), double (I[0]) };
}

// Same factors and accumulator in interleaved layout; C is input and output.
template <class T>
Results interleavedMulAdd (const LYRSIMD& k, unsigned n, T x, T y, T accR, T accI)
{
    std::vector<LYRComplex<T>> X (n, { x, x }), Y (n, { y, y }), C (n, { accR, accI });
    k.zvMulAdd (X.data(), Y.data(), C.data(), n);
    return { double (C[0].re), double (C[0].im) };
}

// With t = 1 + 2^-12, t · t is 1 + 2^-11 + 2^-24 and rounds to 1 + 2^-11 in float. The real part
// of (t, t)^2 is the exact first product less the rounded second, 2^-24, or 0 unfused. In the
// imaginary part the first factor's real part times the second's imaginary part stays exact, so
// exchanging the factors loses the 2^-24. zvMulAdd forms the product before adding it in the main
// part, but adds term by term in the tail: 2^-24 into 1 gives 1 there, and 1 - 2^-24 here, since 1
// + 2^-24 rounds to 1 first.
const EdgeCase complexKernels[] = {
    { "i · i, split", [] (auto& k, unsigned n) { return splitProduct (k, n, 0.0, 1.0, 0.0, 1.0); }, { -1, 0 }, { -1, 0 }, { { -1, 0 } }, { { -1, 0 } } },
    { "(t, t)^2, t = 1 + 2^-12 (float), interleaved", [] (auto& k, unsigned n) { return interleavedProduct (k, n, tf12, tf12, tf12, tf12); }, { 0x1p-24, 2 + 0x1p-10 }, { 0x1p-24, 2 + 0x1p-10 }, { { 0, 2 + 0x1p-10 } }, { { 0, 2 + 0x1p-10 } } },
    { "(t, t)^2, t = 1 + 2^-27 (double), split", [] (auto& k, unsigned n) { return splitProduct (k, n, td27, td27, td27, td27); }, { 0x1p-54, 2 + 0x1p-25 }, { 0x1p-54, 2 + 0x1p-25 }, { { 0, 2 + 0x1p-25 } }, { { 0, 2 + 0x1p-25 } } },
    { "(t, 1)(-1, t) (float)", [] (auto& k, unsigned n) { return splitProduct (k, n, tf12, 1.0f, -1.0f, tf12); }, { -(2 + 0x1p-11), 0x1p-11 + 0x1p-24 }, { -(2 + 0x1p-11), 0x1p-11 + 0x1p-24 } },
    { "(-1, t)(t, 1) (float)", [] (auto& k, unsigned n) { return splitProduct (k, n, -1.0f, tf12, tf12, 1.0f); }, { -(2 + 0x1p-11), 0x1p-11 }, { -(2 + 0x1p-11), 0x1p-11 } },
    { "(2^64, 2^64)^2 (float)", [] (auto& k, unsigned n) { return interleavedProduct (k, n, 0x1p64f, 0x1p64f, 0x1p64f, 0x1p64f); }, { -inf, inf }, { -inf, inf }, { { negativeNaN, inf } }, { { negativeNaN, inf } } },
    { "zvMulAdd split, factors 1 + 2^-13 (float)", [] (auto& k, unsigned n) { return splitMulAdd (k, n, tf13, tf13, 0.0f, 0.0f); }, { 0x1p-26, 2 + 0x1p-11 }, { -0x1p-26, 2 + 0x1p-11 }, { { 0, 2 + 0x1p-11 } }, { { 0, 2 + 0x1p-11 } } },
    { "zvMulAdd interleaved, factors 1 + 2^-13 (float)", [] (auto& k, unsigned n) { return interleavedMulAdd (k, n, tf13, tf13, 0.0f, 0.0f); }, { 0x1p-26, 2 + 0x1p-11 }, { -0x1p-26, 2 + 0x1p-11 }, { { 0, 2 + 0x1p-11 } }, { { 0, 2 + 0x1p-11 } } },
    { "zvMulAdd split, 2^-24 into 1 (float)", [] (auto& k, unsigned n) { return splitMulAdd (k, n, 0x1p-24f, 1.0f, 1.0f, 0.0f); }, { 1, 0x1p-23 }, { 1 - 0x1p-24, 0x1p-23 }, { { 1, 0x1p-23 } }, { { 1 - 0x1p-24, 0x1p-23 } } },
    { "zvMulAdd split, 2^-53 into 1 (double)", [] (auto& k, unsigned n) { return splitMulAdd (k, n, 0x1p-53, 1.0, 1.0, 0.0); }, { 1, 0x1p-52 }, { 1 - 0x1p-53, 0x1p-52 }, { { 1, 0x1p-52 } }, { { 1 - 0x1p-53, 0x1p-52 } } },
};
// clang-format on

class EdgeCases : public swivel_test::TierTest
{
protected:
    // Runs a table on the current tier. N is deduced from the array, so rows added to a table are
    // picked up without a count to maintain.
    template <size_t N>
    void check (const EdgeCase (&table)[N])
    {
        for (const auto& c : table)
        {
            // A tier without FMA skips rows that give no unfused values; a fusing tier skips rows
            // marked unfusedOnly. For rows that remain on a tier without FMA, unfusedMain is set,
            // which the dereference below relies on.
            if ((! tier().fused && ! c.unfusedMain) || (tier().fused && c.unfusedOnly))
                continue;
            const Results& wantMain = tier().fused ? c.main : *c.unfusedMain;
            const Results& wantTail = tier().fused ? c.tail : *c.unfusedTail;
            // Each row runs twice, with 192 elements against the main-part values and with 1
            // against those of the tail.
            for (const auto& [n, want] : { std::pair { mainPart, wantMain }, std::pair { tailOnly, wantTail } })
            {
                const Results got = c.run (kernels(), n);
                // Fatal, because the loop below indexes want by the size of got. It also ends the
                // table, while the value checks use EXPECT and let the remaining rows report.
                ASSERT_EQ (got.size(), want.size()) << c.what;
                for (size_t r = 0; r < got.size(); ++r)
                    EXPECT_TRUE (matches (got[r], want[r])) << tier().name << " " << c.what << (n == tailOnly ? " (tail)" : " (main part)") << " result " << r
                                                            << ": " << got[r] << ", the contract gives " << want[r];
            }
        }
    }
};
} // namespace

TEST_P (EdgeCases, ElementwiseArithmetic) { check (elementwise); }
TEST_P (EdgeCases, MultiplyAddFamily) { check (multiplyAdd); }
TEST_P (EdgeCases, CrossfadeAndMidSide) { check (crossfadeAndMidSide); }
TEST_P (EdgeCases, SumsMeansAndDotProducts) { check (sums); }
TEST_P (EdgeCases, PolynomialsRoundingAndTriangles) { check (polynomialsAndRounding); }
TEST_P (EdgeCases, SignMaximaClippingAndThresholds) { check (signAndThresholds); }
TEST_P (EdgeCases, TableLookupAndInterpolation) { check (lookups); }
TEST_P (EdgeCases, ComplexArithmeticAndMultiplyAccumulate) { check (complexKernels); }

// Repeats each test above for every entry of vectorTiers, so a tier added there is held to all the
// tables.
INSTANTIATE_TEST_SUITE_P (Tiers, EdgeCases, ::testing::ValuesIn (swivel_test::vectorTiers), swivel_test::tierTestName);
