// The scalar models against the examples the kernels' contracts work
// out by hand, before any kernel is held to them. Fused examples need FMA3.

#include "NearOne.h"
#include "ScalarModels.h"

#include "vector/LYRCPUDetect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

using namespace tiermodels;

namespace
{
// One hand-worked example: a label, a deferred call into a model and the exact result it has to
// give. The call is stored as a function instead of its value, so building the table runs no
// model. GiveTheWorkedExamples can then drop a fused row before the processor meets an FMA3
// instruction.
struct Example
{
    // Printed only on failure, and the sole means of finding the row, because the loop reports no
    // index.
    const char* what;
    // True when the model call fuses its products. This flag has to agree with the fused argument
    // inside the lambda: a row marked false that passes true to its model would reach hardwareFma
    // on a processor without FMA3.
    bool fused;
    // Takes no arguments, so each lambda carries its own inputs, including whether it asks for the
    // main part or the tail. Float models are widened to double, which keeps one signature for
    // both precisions.
    std::function<double()> model;
    // Compared bit for bit, so the last digit counts. The crossfade of 0.3 and 0.1 at weight 1
    // gives 0.30000000000000004 in the main part, (0.3 + 0.1) − 0.1, but 0.3 in the tail, 0.1 +
    // (0.3 − 0.1). Rows about the sign of a zero take its reciprocal, which turns −0 into
    // −infinity.
    double expected; // float results are exact in double
};

using swivel_test::td27;
using swivel_test::tf12;
using swivel_test::tf13;
// Evenly spaced entries, so both interpolation formulas agree exactly: at 1.25 the main part
// computes 0.25·10 + 10 and the tail 0.75·10 + 0.25·20, both 12.5. Extrapolation continues at 10
// per entry, giving −10 at −1 and 30 at 3.
const std::vector<float> table3 { 0.0f, 10.0f, 20.0f };
// The first slope is 1 and the last is 2, so taking the wrong end slope shows. At −2 the first
// slope gives −2, where the last would give −4; at 4 the last slope gives 3 + 2·2 = 7, where the
// first would give 5.
const std::vector<double> slopes3 { 0.0, 1.0, 3.0 };
// The parabola through three neighbouring squares is x² itself, so the expected value is the
// square of the position: at 2.25 the centre is 2, the fraction 0.25 and the result 5.0625. The
// position −1 checks that the centre is raised to 1. Five entries are needed because 3.5 has
// centre 3 and reads A[4].
const std::vector<double> squares { 0.0, 1.0, 4.0, 9.0, 16.0 };

// clang-format off
const Example examples[] = {
    // element-wise and multiply-add
    { "vCrossfade weight 1, A 1e-8, B 1 (float), main part", false, [] { return crossfade (1.0e-8f, 1.0f, 1.0f, true, false); }, 0.0 },
    { "vCrossfade weight 1, A 1e-8, B 1 (float), tail", false, [] { return crossfade (1.0e-8f, 1.0f, 1.0f, false, false); }, 0.0 },
    { "vCrossfade 0.3, 0.1, weight 1 unfused, main part", false, [] { return crossfade (0.3, 0.1, 1.0, true, false); }, 0.30000000000000004 },
    { "vCrossfade 0.3, 0.1, weight 1 unfused, tail", false, [] { return crossfade (0.3, 0.1, 1.0, false, false); }, 0.3 },
    { "vCrossfade 0.7, -0.2, weight 0.35 unfused, main part", false, [] { return crossfade (0.7, -0.2, 0.35, true, false); }, 0.11499999999999995 },
    { "vCrossfade 0.7, -0.2, weight 0.35 unfused, tail", false, [] { return crossfade (0.7, -0.2, 0.35, false, false); }, 0.11499999999999994 },
    { "vCrossfade 1, 3, weight 0.1 fused, main part", true, [] { return crossfade (1.0, 3.0, 0.1, true, true); }, 2.8000000000000003 },
    { "vCrossfade 1, 3, weight 0.1 fused, tail", true, [] { return crossfade (1.0, 3.0, 0.1, false, true); }, 2.8 },
    { "vCrossfade 0.3, 0.1, weight 1 fused, main part", true, [] { return crossfade (0.3, 0.1, 1.0, true, true); }, 0.30000000000000004 },
    { "vCrossfade 0.3, 0.1, weight 1 fused, tail", true, [] { return crossfade (0.3, 0.1, 1.0, false, true); }, 0.3 },
    { "vMulAdd (1 + 2^-12)^2 - (1 + 2^-11) float, fused", true, [] { return mad (true, tf12, tf12, -(1.0f + 0x1p-11f)); }, 0x1p-24 },
    { "vMulAdd (1 + 2^-12)^2 - (1 + 2^-11) float, unfused", false, [] { return mad (false, tf12, tf12, -(1.0f + 0x1p-11f)); }, 0.0 },
    { "vMulAdd (1 + 2^-52)(1 - 2^-52) - 1, fused", true, [] { return mad (true, 1.0 + 0x1p-52, 1.0 - 0x1p-52, -1.0); }, -0x1p-104 },
    { "vMulAdd (1 + 2^-52)(1 - 2^-52) - 1, unfused", false, [] { return mad (false, 1.0 + 0x1p-52, 1.0 - 0x1p-52, -1.0); }, 0.0 },
    { "vMulMulAdd with the pairs exchanged, fused", true, [] { return mad (true, -1.0, 1.0, (1.0 + 0x1p-52) * (1.0 - 0x1p-52)); }, 0.0 },
    { "vMulAdd 2^512 * 2^512 - 2^1023, fused", true, [] { return mad (true, 0x1p512, 0x1p512, -0x1p1023); }, 0x1p1023 },
    // reductions
    { "mean {1, 2, 3}", false, [] { const double a[] = { 1, 2, 3 }; return mean (a, 3, 4); }, 2.0 },
    { "mean of 2^24 and eight ones (float, 8 lanes)", false, [] { std::vector<float> a (9, 1.0f); a[0] = 0x1p24f; return double (mean (a.data(), 9, 8)); }, double ((0x1p24f + 8.0f) / 9.0f) },
    { "dotProduct n = 18, 2^24 and two tail ones (float, 8 x 2)", true, [] { std::vector<float> a (18, 0.0f), b (18, 1.0f); a[0] = 0x1p24f; a[16] = a[17] = 1.0f; return double (sumOfProducts (a.data(), b.data(), 18, 8, 2, true)); }, 0x1p24 + 2 },
    { "dotProduct n = 18 on 16 x 2 lanes: all in the tail", true, [] { std::vector<float> a (18, 0.0f), b (18, 1.0f); a[0] = 0x1p24f; a[16] = a[17] = 1.0f; return double (sumOfProducts (a.data(), b.data(), 18, 16, 2, true)); }, 0x1p24 },
    { "dotProduct n = 2, fused tail", true, [] { const float a[] = { 1.00048828125f, 1.000244140625f }, b[] = { -1.0f, 1.000244140625f }; return double (sumOfProducts (a, b, 2, 8, 2, true)); }, 0x1p-24 },
    // polynomial
    { "vPoly 2x^2 - 3x + 1 at 1", false, [] { return polynomial (1.0, { 2.0, -3.0, 1.0 }, false); }, 0.0 },
    { "vPoly 2x^2 - 3x + 1 at 0", false, [] { return polynomial (0.0, { 2.0, -3.0, 1.0 }, false); }, 1.0 },
    { "vPoly 2x^2 - 3x + 1 at 2", false, [] { return polynomial (2.0, { 2.0, -3.0, 1.0 }, false); }, 3.0 },
    { "vPoly of one coefficient at NaN", false, [] { return polynomial (std::nan (""), { 4.5 }, false); }, 4.5 },
    { "vPoly {1, 1, 1, 1} at 0.3 float, fused", true, [] { return double (polynomial (0.3f, { 1.0f, 1.0f, 1.0f, 1.0f }, true)); }, double (1.4169999f) },
    { "vPoly {1, -3, 3, -1} at 0.7 float, fused", true, [] { return double (polynomial (0.7f, { 1.0f, -3.0f, 3.0f, -1.0f }, true)); }, double (-0.02700004f) },
    // lookups
    { "vTabi {0, 10, 20} at 0.5, main part", false, [] { return double (tableLookup (0.5f, 1.0f, 0.0f, table3, true, false)); }, 5.0 },
    { "vTabi {0, 10, 20} at 0.5, tail", false, [] { return double (tableLookup (0.5f, 1.0f, 0.0f, table3, false, false)); }, 5.0 },
    { "vTabi {0, 10, 20} at -1", false, [] { return double (tableLookup (-1.0f, 1.0f, 0.0f, table3, false, false)); }, 0.0 },
    { "vTabi {0, 10, 20} at 2, main part", false, [] { return double (tableLookup (2.0f, 1.0f, 0.0f, table3, true, false)); }, 20.0 },
    { "vTabi {0, 10, 20} at 7, tail", false, [] { return double (tableLookup (7.0f, 1.0f, 0.0f, table3, false, false)); }, 20.0 },
    { "vTabi {0, 10, 20} at 1.25, main part", false, [] { return double (tableLookup (1.25f, 1.0f, 0.0f, table3, true, false)); }, 12.5 },
    { "vTabi {0, 10, 20} at 1.25, tail", false, [] { return double (tableLookup (1.25f, 1.0f, 0.0f, table3, false, false)); }, 12.5 },
    { "vTabi NaN in the main part: first entry", false, [] { return double (tableLookup (std::nanf (""), 1.0f, 0.0f, table3, true, false)); }, 0.0 },
    { "vTabi NaN in the tail: last entry", false, [] { return double (tableLookup (std::nanf (""), 1.0f, 0.0f, table3, false, false)); }, 20.0 },
    { "vTabiExtrp {0, 10, 20} at -1, main part", false, [] { return double (tableLookupExtrapolated (-1.0f, 1.0f, 0.0f, table3, true, false)); }, -10.0 },
    { "vTabiExtrp {0, 10, 20} at 3, tail", false, [] { return double (tableLookupExtrapolated (3.0f, 1.0f, 0.0f, table3, false, false)); }, 30.0 },
    { "vTabiExtrp {0, 1, 3} at -2, main part, fused", true, [] { return tableLookupExtrapolated (-2.0, 1.0, 0.0, slopes3, true, true); }, -2.0 },
    { "vTabiExtrp {0, 1, 3} at 1.5, tail, fused", true, [] { return tableLookupExtrapolated (1.5, 1.0, 0.0, slopes3, false, true); }, 2.0 },
    { "vTabiExtrp {0, 1, 3} at 2, main part, fused", true, [] { return tableLookupExtrapolated (2.0, 1.0, 0.0, slopes3, true, true); }, 3.0 },
    { "vTabiExtrp {0, 1, 3} at 4, main part, fused", true, [] { return tableLookupExtrapolated (4.0, 1.0, 0.0, slopes3, true, true); }, 7.0 },
    { "vTabiExtrp {0, 1, 3} at 4, tail, fused", true, [] { return tableLookupExtrapolated (4.0, 1.0, 0.0, slopes3, false, true); }, 7.0 },
    { "vInterpQuad squares at 0.5, main part", true, [] { return quadraticInterpolation (0.5, squares, true, true); }, 0.25 },
    { "vInterpQuad squares at 2.25, tail", true, [] { return quadraticInterpolation (2.25, squares, false, true); }, 5.0625 },
    { "vInterpQuad squares at 3.5, main part", false, [] { return quadraticInterpolation (3.5, squares, true, false); }, 12.25 },
    { "vInterpQuad squares at -1, tail", false, [] { return quadraticInterpolation (-1.0, squares, false, false); }, 1.0 },
    // shapes and thresholds
    { "vTri a 1, b 1 at 0.25", false, [] { return triangle (0.25, 1.0, 1.0); }, 0.5 },
    { "vTri a 1, b 1 at 0.5", false, [] { return triangle (0.5, 1.0, 1.0); }, 1.0 },
    { "vTri a 1, b 1 at -0.25", false, [] { return triangle (-0.25, 1.0, 1.0); }, 0.5 },
    { "vTriNorm at 1.75", false, [] { return triangleNormalised (1.75, true); }, 0.5 },
    { "vTriNorm at -0.5, tail", false, [] { return triangleNormalised (-0.5, false); }, 1.0 },
    { "vTriNorm float just below 0.5, main part", false, [] { return double (triangleNormalised (0.49999997f, true)); }, 1.0 },
    { "vTriNorm float just below 0.5, tail", false, [] { return double (triangleNormalised (0.49999997f, false)); }, double (0.99999994f) },
    { "vTriNorm float 8388609, main part", false, [] { return double (triangleNormalised (8388609.0f, true)); }, 2.0 },
    { "vTriNorm float 8388609, tail", false, [] { return double (triangleNormalised (8388609.0f, false)); }, 0.0 },
    { "vSignedThreshold 0.5 at -0.2", false, [] { return signedThreshold (-0.2, 0.5, true); }, -0.5 },
    { "vSignedThreshold 0.5 at -0, tail", false, [] { return signedThreshold (-0.0, 0.5, false); }, -0.5 },
    { "vSignedThreshold NaN threshold, tail: unchanged", false, [] { return signedThreshold (-3.0, std::nan (""), false); }, -3.0 },
    { "vSignedThreshold -0 at +0, main part: the other zero", false, [] { return 1.0 / signedThreshold (0.0, -0.0, true); }, -HUGE_VAL },
    { "vSignedThreshold -0 at +0, tail: unchanged", false, [] { return 1.0 / signedThreshold (0.0, -0.0, false); }, HUGE_VAL },
    { "vThreshSignedConst at the threshold: +c", false, [] { return thresholdToConstant (0.0, 0.0, 1.0); }, 1.0 },
    { "vThreshSignedConst NaN: -c", false, [] { return thresholdToConstant (std::nan (""), 0.0, 1.0); }, -1.0 },
    { "vSignSplit +inf, main part: negative part +0", false, [] { return 1.0 / signSplit (HUGE_VAL, false, true).negative; }, HUGE_VAL },
    { "vSignSplit -3 with magnitudes", false, [] { return signSplit (-3.0, true, true).negative; }, 3.0 },
    // complex
    { "zvMul i * i", true, [] { return complexProduct<double> ({ 0, 1 }, { 0, 1 }, true).re; }, -1.0 },
    { "zvMul float (t, t)^2, t = 1 + 2^-12, real part fused", true, [] { return double (complexProduct<float> ({ tf12, tf12 }, { tf12, tf12 }, true).re); }, 0x1p-24 },
    { "zvMul float (t, t)^2 imaginary part", true, [] { return double (complexProduct<float> ({ tf12, tf12 }, { tf12, tf12 }, true).im); }, 2 + 0x1p-10 },
    { "zvMul float (t, 1)(-1, t) imaginary part", true, [] { return double (complexProduct<float> ({ tf12, 1.0f }, { -1.0f, tf12 }, true).im); }, 0x1p-11 + 0x1p-24 },
    { "zvMul float (-1, t)(t, 1) imaginary part", true, [] { return double (complexProduct<float> ({ -1.0f, tf12 }, { tf12, 1.0f }, true).im); }, 0x1p-11 },
    { "zvMul double (t, t)^2, t = 1 + 2^-27, real part unfused", false, [] { return complexProduct<double> ({ td27, td27 }, { td27, td27 }, false).re; }, 0.0 },
    { "zvMulAdd float factors 1 + 2^-13, main part real", true, [] { return double (splitMulAdd<float> ({ tf13, tf13 }, { tf13, tf13 }, { 0, 0 }, true, true).re); }, 0x1p-26 },
    { "zvMulAdd float factors 1 + 2^-13, tail real", true, [] { return double (splitMulAdd<float> ({ tf13, tf13 }, { tf13, tf13 }, { 0, 0 }, false, true).re); }, -0x1p-26 },
    { "zvMulAdd float factors 1 + 2^-13, interleaved main part real", true, [] { return double (interleavedMulAdd<float> ({ tf13, tf13 }, { tf13, tf13 }, { 0, 0 }, true, true).re); }, 0x1p-26 },
    { "zvMulAdd float factors 1 + 2^-13, imaginary", true, [] { return double (splitMulAdd<float> ({ tf13, tf13 }, { tf13, tf13 }, { 0, 0 }, false, true).im); }, 2 + 0x1p-11 },
    { "zvMulAdd float 2^-24 into 1, main part", true, [] { return double (splitMulAdd<float> ({ 0x1p-24f, 0x1p-24f }, { 1, 1 }, { 1, 0 }, true, true).re); }, 1.0 },
    { "zvMulAdd float 2^-24 into 1, tail", true, [] { return double (splitMulAdd<float> ({ 0x1p-24f, 0x1p-24f }, { 1, 1 }, { 1, 0 }, false, true).re); }, 1.0 - 0x1p-24 },
    { "zvMulAdd double 2^-53 into 1 unfused, main part", false, [] { return splitMulAdd<double> ({ 0x1p-53, 0x1p-53 }, { 1, 1 }, { 1, 0 }, true, false).re; }, 1.0 },
    { "zvMulAdd double 2^-53 into 1 unfused, tail", false, [] { return splitMulAdd<double> ({ 0x1p-53, 0x1p-53 }, { 1, 1 }, { 1, 0 }, false, false).re; }, 1.0 - 0x1p-53 },
    { "zvMulAdd double 2^-53 into 1 unfused, imaginary", false, [] { return splitMulAdd<double> ({ 0x1p-53, 0x1p-53 }, { 1, 1 }, { 1, 0 }, false, false).im; }, 0x1p-52 },
    { "zvMulAdd double factors 1 + 2^-27 unfused, real", false, [] { return splitMulAdd<double> ({ td27, td27 }, { td27, td27 }, { 0, 0 }, true, false).re; }, 0.0 },
    // truncation and rounding
    { "int by real: 16777217 * 1 in float", false, [] { return double (truncateToInt (float (16777217) * 1.0f)); }, 16777216.0 },
    { "int by real: 3e9", false, [] { return double (truncateToInt (3.0e9)); }, double (INT_MIN) },
    { "int by real: -7 * 0.5", false, [] { return double (truncateToInt (-7 * 0.5)); }, -3.0 },
    { "floor -0.5", false, [] { return floorOf (-0.5); }, -1.0 },
};
// clang-format on

bool sameDouble (double got, double want)
{
    // Equality of bits, not of values: +0 and −0 differ here although == would call them equal.
    // NaN needs its own branch because it never equals itself; NaNs match whatever their sign and
    // payload.
    return std::isnan (want) ? std::isnan (got) : bitsOf (got) == bitsOf (want);
}
} // namespace

// Runs every row the processor can execute. Without FMA3 the fused rows are passed over without a
// message and the test can still succeed on the unfused ones.
TEST (ScalarModels, GiveTheWorkedExamples)
{
    // Asked once before the loop, since the answer holds for all rows.
    const bool hasFma = LYRCPUDetect::hasFMA3() != 0;
    // Rows are independent: each lambda builds its own inputs or reads the constant tables above,
    // so their order does not matter.
    for (const auto& e : examples)
    {
        // Has to come before the model is called, since executing a fused product without FMA3
        // would end the whole test program. Skipping the row instead of the test keeps the unfused
        // rows running.
        if (e.fused && ! hasFma)
            continue;
        // Evaluated once, so the value compared is also the value reported.
        const double got = e.model();
        // EXPECT rather than ASSERT, so one wrong formula does not hide the rows after it.
        EXPECT_TRUE (sameDouble (got, e.expected)) << e.what << ": the model gives " << got << ", the worked example " << e.expected;
    }
}

// Feeds a unit impulse through one section, so the outputs show how each coefficient travels
// through the two state values: b0 comes out at once, b1 one sample later through s0, and b2 two
// samples later through s1 and then s0.
TEST (ScalarModels, BiquadImpulseResponse)
{
    // The model subtracts the feedback terms, so the negative a1 raises the next output while the
    // positive a2 lowers the one after it.
    const double b0 = 0.5, b1 = 0.25, b2 = 0.125, a1 = -0.3, a2 = 0.2;
    // The order is what the model indexes by: a1 is read at 4 and a2 at 5. The 1.0 only fills the
    // a0 slot, which is never divided by, so the other five have to be given as for a0 = 1.
    const double coeffs[6] = { b0, b1, b2, 1.0, a1, a2 };
    // Two values per section, updated by the call. They start at zero because anything left in
    // them would be added to the first outputs.
    double state[2] = { 0, 0 };
    // Filtered in place: after the call this array holds the response and the impulse is gone.
    double x[3] = { 1, 0, 0 };
    // Unfused, so the test runs on any processor and each product rounds separately, as in the
    // expressions below.
    biquadCascade (x, 3, coeffs, state, 1, false);
    // With zero state the first output is b0·1 + 0, here 0.5.
    EXPECT_EQ (x[0], b0);
    // The first sample leaves b1 − a1·b0 in s0, here 0.25 + 0.15 = 0.4. The second input is zero,
    // so the output is that state alone.
    EXPECT_EQ (x[1], b1 - a1 * b0);
    // The first sample stores b2 − a2·b0 = 0.025 in s1; the second moves it to s0 and subtracts a1
    // times its own output, 0.025 + 0.12, about 0.145.
    EXPECT_EQ (x[2], b2 - a1 * (b1 - a1 * b0) - a2 * b0);
}

// Tells the two reduction orders apart by rounding: each input has the same exact sum, but only
// folding the upper half onto the lower half first brings the two ones together before they meet
// the large lane.
TEST (ScalarModels, LaneSumsFoldTheHalvesOfWideVectorsOnly)
{
    // A large first lane and two ones: added to the large lane one at a
    // time the ones are lost to rounding, added to each other first they
    // count.
    std::vector<float> sixteen (16, 0.0f);
    // From 2^24 upward floats are 2 apart, so adding a single 1 lands on a tie and, rounding to
    // nearest even, returns 2^24.
    sixteen[0] = 0x1p24f;
    // Lanes 1 and 9 are eight apart, so the fold adds them to each other.
    sixteen[1] = sixteen[9] = 1.0f;
    // The fold leaves 2^24 in lane 0 and 2 in lane 1, whose sum is representable. Pairwise
    // addition without the fold would lose both ones and give 2^24.
    EXPECT_EQ (laneSum (sixteen), 0x1p24f + 2.0f) << "16 floats: halves first";

    std::vector<float> eight (8, 0.0f);
    eight[0] = 0x1p24f;
    // Lanes 1 and 5 would meet if eight floats were folded by halves; in pairwise order they stay
    // in separate halves until the last addition.
    eight[1] = eight[5] = 1.0f;
    // The lower half gives 2^24 + 1, rounded to 2^24, and the upper half gives 1, which is lost in
    // the same way. A result of 2^24 + 2 would mean that a 256-bit vector had been folded.
    EXPECT_EQ (laneSum (eight), 0x1p24f) << "8 floats: neighbours first";

    // Same lane count as the float case but twice the width, so laneSum has to choose by element
    // size and not by the number of lanes alone.
    std::vector<double> eightDoubles (8, 0.0);
    // The same threshold for double: from 2^53 upward the spacing is 2, so a lone 1 is rounded
    // away.
    eightDoubles[0] = 0x1p53;
    eightDoubles[1] = eightDoubles[5] = 1.0;
    // Folding gives 2^53 and 2 in the first two of four lanes, and their sum is exact.
    EXPECT_EQ (laneSum (eightDoubles), 0x1p53 + 2.0) << "8 doubles: halves first";
}
