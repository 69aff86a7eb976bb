// The functions that are fixed sequences of whole-array steps (logarithms and
// exponentials, decibels, powers, complex and polar forms, wrapping and
// clipping, normalised waves, filter responses, scaling, windows, table
// lookup), bit for bit against a model on every tier this processor runs.
// Each model makes the platform-layer and kernel calls one after another in
// the order the function makes them (each row of sequences() lists them),
// with the same constants: ln 2, 20 / ln 10 (amplitude to decibels),
// ln 10 / 20 (decibels to amplitude), pi and 2 pi, each rounded to the
// nearest float or double.

#include "FunctionTestSupport.h"

#include "platform/accelerate/Arithmetic.h"
#include "platform/accelerate/Comparisons.h"
#include "platform/accelerate/ElementaryFunctions.h"
#include "platform/accelerate/Generators.h"
#include "platform/accelerate/Magnitudes.h"
#include "platform/accelerate/Rounding.h"
#include "platform/accelerate/TableLookup.h"

#include "vector/functions/LYRFreeFunctions.h"

#include <functional>

using namespace functiontest;
namespace acc = accelerate;

namespace
{
// The float literal is used directly, so no constant passes through double and is rounded twice.
// The choice depends on the size of T and is made at compile time, which lets the results
// initialise constexpr constants.
template <typename T>
constexpr T either (float single, double twice)
{
    if constexpr (sizeof (T) == 4)
        return single;
    else
        return twice;
}

/** One step sequence: the free function, and the model over the same inputs.
    Each writes out (and, where the function does, the inputs). */
template <typename T>
struct Sequence
{
    // Shown when a comparison fails. A function has several rows where an argument changes its
    // steps: vConstantPow fills with 1 for exponent 0, copies for 1, and goes through logarithm,
    // product and exponential for 2.5 and NaN.
    std::string name;
    // The arrays are passed as mutable references because some functions write to x. out has room
    // for 2n elements, for results made of two parts such as cosine and sine, which go to out and
    // out + n. more takes extra output, such as the w that vWrapGreaterThan changes.
    std::function<void (std::vector<T>& x, std::vector<T>& y, std::vector<T>& out, std::vector<T>& more, unsigned n)> function;
    std::function<void (const LYRSIMD& k, std::vector<T>& x, std::vector<T>& y, std::vector<T>& out, std::vector<T>& more, unsigned n)> model;
};

// Usable where T is a type in scope. The model is variadic because its statements can hold bare
// commas, as the loop of vSincD does; functionCall may hold several statements but no comma
// outside parentheses. The void casts silence warnings for parameters that a row leaves unused.
// Both lambdas capture nothing, so the constants they name are static.
#define SEQUENCE(label, functionCall, ...)                                                                                       \
    Sequence<T>                                                                                                                  \
    {                                                                                                                            \
        label, [] (std::vector<T>& x, std::vector<T>& y, std::vector<T>& out, std::vector<T>& more, unsigned n) {                \
            (void) x, (void) y, (void) out, (void) more;                                                                         \
            functionCall;                                                                                                        \
        },                                                                                                                       \
            [] (const LYRSIMD& k, std::vector<T>& x, std::vector<T>& y, std::vector<T>& out, std::vector<T>& more, unsigned n) { \
                (void) x, (void) y, (void) out, (void) more, (void) k;                                                           \
                __VA_ARGS__;                                                                                                     \
            }                                                                                                                    \
    }

// The order and kind of each step matter, because a chain that is equal on paper can round
// differently: vLog2 divides by ln 2 and doesn't multiply by its inverse, while vPhaseWrap
// multiplies by 1 / 0.7. Butterworth rows use twice the order as exponent: order 3 gives 6 with
// logarithm and exponential, order 0.5 gives 1 and skips both, and order 0 fills with 1. The
// high-pass rows divide cutoff by frequency, the low-pass rows multiply frequency by the inverse
// cutoff.
template <typename T>
std::vector<Sequence<T>> sequences()
{
    // The constants as written (short decimals for float: the nearest floats).
    static constexpr T ln2 = either<T> (0.6931472f, 0.6931471805599453);
    // 20 · log10 (a) = ln (a) · 20 / ln 10, so one logarithm and one product suffice: a = 10 gives
    // 2.302585 · 8.685889 = 20.
    static constexpr T toDecibels = either<T> (8.685889f, 8.685889638065037);
    // The opposite direction: 20 dB give 20 · 0.115129 = 2.302585, whose exponential is 10.
    static constexpr T fromDecibels = either<T> (0.115129255f, 0.11512925464970228);
    // vSincD scales x by this in place. The test for zero comes after the scaling and sets both
    // numerator and divisor to 1, since 0 / 0 would give NaN, so it must come before the division.
    static constexpr T pi = either<T> (3.1415927f, 3.141592653589793);
    // vSineNorm turns the phase into an angle and takes 0.5 - 0.5 · cos: phase 0.25 gives a cosine
    // near 0 and so about 0.5.
    static constexpr T twoPi = either<T> (6.2831855f, 6.283185307179586);

    // clang-format off
    return {
        SEQUENCE ("vLog2", vLYR_vLog2 (x.data(), out.data(), n), acc::logarithm (x.data(), out.data(), n); acc::divide (out.data(), ln2, out.data(), n)),
        SEQUENCE ("vExp2", vLYR_vExp2 (x.data(), out.data(), n), k.vsMul (x.data(), ln2, out.data(), n); acc::exponential (out.data(), out.data(), n)),
        SEQUENCE ("vExpConstBase", vLYR_vExpConstBase (T (3.5), x.data(), out.data(), n), k.vsMul (x.data(), std::log (T (3.5)), out.data(), n); acc::exponential (out.data(), out.data(), n)),
        SEQUENCE ("vAmpToDecibels", vLYR_vAmpToDecibels (x.data(), out.data(), n), acc::logarithm (x.data(), out.data(), n); k.vsMul (out.data(), toDecibels, out.data(), n)),
        SEQUENCE ("vDecibelsToAmp", vLYR_vDecibelsToAmp (x.data(), out.data(), n), k.vsMul (x.data(), fromDecibels, out.data(), n); acc::exponential (out.data(), out.data(), n)),
        SEQUENCE ("vConstantPow 0", vLYR_vConstantPow (x.data(), T (0), out.data(), n), k.vFill (out.data(), T (1), n)),
        SEQUENCE ("vConstantPow 1", vLYR_vConstantPow (x.data(), T (1), out.data(), n), std::copy (x.begin(), x.begin() + n, out.begin())),
        SEQUENCE ("vConstantPow 2.5", vLYR_vConstantPow (x.data(), T (2.5), out.data(), n),
                  acc::logarithm (x.data(), out.data(), n); k.vsMul (out.data(), T (2.5), out.data(), n); acc::exponential (out.data(), out.data(), n)),
        SEQUENCE ("vConstantPow NaN", vLYR_vConstantPow (x.data(), quietNaN<T>, out.data(), n),
                  acc::logarithm (x.data(), out.data(), n); k.vsMul (out.data(), quietNaN<T>, out.data(), n); acc::exponential (out.data(), out.data(), n)),
        SEQUENCE ("vExpComplex", vLYR_vExpComplex (x.data(), y.data(), more.data(), out.data(), out.data() + n, n),
                  acc::exponential (x.data(), more.data(), n); acc::sine (y.data(), out.data() + n, n); acc::cosine (y.data(), out.data(), n);
                  k.vMul (more.data(), out.data(), n); k.vMul (more.data(), out.data() + n, n)),
        SEQUENCE ("vPolarToCart", vLYR_vPolarToCart (x.data(), y.data(), out.data(), out.data() + n, n),
                  acc::sine (y.data(), out.data() + n, n); acc::cosine (y.data(), out.data(), n); k.vMul (x.data(), out.data(), n); k.vMul (x.data(), out.data() + n, n)),
        SEQUENCE ("vCartToPolar", vLYR_vCartToPolar (x.data(), y.data(), out.data(), out.data() + n, n),
                  acc::distance (x.data(), y.data(), out.data(), n); acc::arcTangent2 (y.data(), x.data(), out.data() + n, n)),

        SEQUENCE ("vSincD", vLYR_vSincD (x.data(), out.data(), n),
                  k.vsMul (x.data(), pi, x.data(), n); acc::sine (x.data(), out.data(), n);
                  for (unsigned i = 0; i < n; ++i) if (x[i] == T (0)) out[i] = T (1), x[i] = T (1);
                  acc::divide (out.data(), x.data(), out.data(), n)),
        SEQUENCE ("vClipMirror", vLYR_vClipMirror (x.data(), out.data(), n),
                  k.vsMul (x.data(), T (0.5), out.data(), n); acc::roundToNearest (out.data(), out.data(), n); k.vsMul (out.data(), T (2), out.data(), n);
                  k.vSub (out.data(), x.data(), out.data(), n); acc::absolute (out.data(), out.data(), n); acc::copySign (out.data(), x.data(), out.data(), n)),
        SEQUENCE ("vClipWrapII", vLYR_vClipWrapII (x.data(), out.data(), n),
                  k.vsMul (x.data(), T (0.5), out.data(), n); acc::roundToNearest (out.data(), out.data(), n); k.vsMul (out.data(), T (-2), out.data(), n); k.vAdd (out.data(), x.data(), out.data(), n)),
        SEQUENCE ("vPhaseWrap", vLYR_vPhaseWrap (x.data(), T (0.7), out.data(), n),
                  k.vsMul (x.data(), T (1) / T (0.7), out.data(), n); acc::fractionalPart (out.data(), out.data(), n); k.vsMul (out.data(), T (0.7), out.data(), n)),
        SEQUENCE ("vConstantMod", vLYR_vConstantMod (x.data(), T (3), out.data(), n),
                  k.vsMul (x.data(), T (1) / T (3), out.data(), n); acc::fractionalPart (out.data(), out.data(), n); k.vsMul (out.data(), T (3), out.data(), n)),
        SEQUENCE ("vSineNorm", vLYR_vSineNorm (x.data(), out.data(), n),
                  k.vsMul (x.data(), twoPi, out.data(), n); acc::cosine (out.data(), out.data(), n); acc::scaleThenShift (out.data(), T (-0.5), T (0.5), out.data(), n)),
        SEQUENCE ("vSquareNorm", vLYR_vSquareNorm (x.data(), out.data(), n),
                  k.vsAdd (x.data(), T (0.25), out.data(), n); acc::fractionalPart (out.data(), out.data(), n); acc::roundToNearest (out.data(), out.data(), n)),
        SEQUENCE ("vSquareNormBiased", vLYR_vSquareNormBiased (x.data(), out.data(), y.data(), n),
                  k.vTriNorm (x.data(), out.data(), n); acc::power (out.data(), y.data(), out.data(), n); acc::roundToNearest (out.data(), out.data(), n)),
        SEQUENCE ("vWrapGreaterThan", T t = T (0.25); T w = T (1.5); vLYR_vWrapGreaterThan (x.data(), &t, &w, out.data(), n); more[0] = w,
                  acc::atLeast (x.data(), T (0.25), out.data(), n); acc::negate (out.data(), out.data(), n); k.vsAdd (out.data(), T (1.5), out.data(), n);
                  k.vAdd (x.data(), out.data(), x.data(), n); k.vsAdd (x.data(), T (-1.5), x.data(), n); k.vAdd (x.data(), out.data(), out.data(), n); more[0] = T (-1.5)),
        SEQUENCE ("vButterworthResp low", vLYR_vButterworthResp (T (0.3), T (3), false, y.data(), out.data(), n),
                  k.vsMul (y.data(), T (1) / T (0.3), out.data(), n); acc::logarithm (out.data(), out.data(), n); k.vsMul (out.data(), T (6), out.data(), n);
                  acc::exponential (out.data(), out.data(), n); k.vsAdd (out.data(), T (1), out.data(), n); acc::reciprocalSquareRoot (out.data(), out.data(), n)),
        SEQUENCE ("vButterworthResp high", vLYR_vButterworthResp (T (0.3), T (0.5), true, y.data(), out.data(), n),
                  k.svDiv (T (0.3), y.data(), out.data(), n); k.vsAdd (out.data(), T (1), out.data(), n); acc::reciprocalSquareRoot (out.data(), out.data(), n)),
        SEQUENCE ("vButterworthResp order 0", vLYR_vButterworthResp (T (0.3), T (0), false, y.data(), out.data(), n),
                  k.vsMul (y.data(), T (1) / T (0.3), out.data(), n); k.vFill (out.data(), T (1), n); k.vsAdd (out.data(), T (1), out.data(), n); acc::reciprocalSquareRoot (out.data(), out.data(), n)),
        SEQUENCE ("vLinkwitzRileyResp", vLYR_vLinkwitzRileyResp (T (0.3), T (5), true, y.data(), out.data(), n),
                  k.svDiv (T (0.3), y.data(), out.data(), n); acc::logarithm (out.data(), out.data(), n); k.vsMul (out.data(), T (5), out.data(), n);
                  acc::exponential (out.data(), out.data(), n); k.vsAdd (out.data(), T (1), out.data(), n); acc::reciprocalSquareRoot (out.data(), out.data(), n); k.vSq (out.data(), n)),

        SEQUENCE ("vScale", vLYR_vScale (x.data(), LYRRange<T> { T (-2), T (6) }, out.data(), LYRRange<T> { T (1), T (-0.5) }, n),
                  k.vsAdd (x.data(), T (2), out.data(), n); acc::scaleThenShift (out.data(), (T (-0.5) - T (1)) / (T (6) - T (-2)), T (1), out.data(), n)),
        SEQUENCE ("vHann unity mean", vLYR_vHann (out.data(), n, vLYR_vHann_UnityMean), acc::hannWindow (out.data(), n); k.vsMul (out.data(), T (2), out.data(), n)),
        SEQUENCE ("vHann unity peak", vLYR_vHann (out.data(), n, vLYR_vHann_Type (5)), acc::hannWindow (out.data(), n)),
        SEQUENCE ("vTabiExtrp range", vLYR_vTabiExtrp (x.data(), LYRRange<T> { T (-1), T (1) }, LYRRange<T> { T (0), T (15) }, y.data(), 16, out.data(), n),
                  const T scale = T (15) / T (2); k.vTabiExtrp (x.data(), scale, std::fma (T (-1), -scale, T (0)), y.data(), 16, out.data(), n)),
    };
    // clang-format on
}
#undef SEQUENCE

class StepSequences : public InstalledTier
{
protected:
    template <typename T>
    void expectModelled()
    {
        // 1, 7 and 129 are odd, so blocks of an even width leave a remainder for them; 40 divides
        // into blocks of 2, 4 or 8 without one.
        for (unsigned n : { 1u, 7u, 40u, 129u })
            for (const auto& s : sequences<T>())
            {
                // y is longer than n needs because the vTabiExtrp row reads a table of 16 entries
                // from it even at n = 1. out and more start filled with 9, so positions the model
                // leaves alone must still be 9 after the function, which catches writes into the
                // second half of out by a function with n results.
                std::vector<T> x = randomValues<T> (n, n, true, 3), y = randomValues<T> (2 * n + 16, n + 1, false, 2), out (2 * n, T (9)), more (n, T (9));
                // The logarithm of a negative frequency ratio would be NaN, and as NaN matches NaN
                // below, such elements would check little.
                for (auto& v : y)
                    v = std::fabs (v); // frequencies, exponents, a table
                // The copies are taken before the function runs, since it may change x, and the
                // model must start from the original values.
                auto x2 = x, y2 = y, out2 = out, more2 = more;
                s.function (x, y, out, more, n);
                s.model (kernels(), x2, y2, out2, more2, n);
                // x is compared for the functions that write to their input, vSincD and
                // vWrapGreaterThan, and more for the outputs beside out.
                for (auto* pair : { &x, &out, &more })
                {
                    const auto& want = pair == &x ? x2 : (pair == &out ? out2 : more2);
                    // Bits are compared so that +0 and -0 differ and no rounding difference slips
                    // through, while two NaNs match whatever their payload. The first difference
                    // leaves this function, so later sequences of the same type don't run.
                    for (std::size_t i = 0; i < pair->size(); ++i)
                        ASSERT_TRUE ((std::isnan ((*pair)[i]) && std::isnan (want[i])) || sameBits ((*pair)[i], want[i]))
                            << s.name << " (" << typeName<T>() << ", n = " << n << "), element " << i << ": " << (*pair)[i] << " instead of " << want[i];
                }
            }
    }
};
} // namespace

TEST_P (StepSequences, EqualTheChainOfTheirSteps)
{
    expectModelled<float>();
    expectModelled<double>();
}

TEST_P (StepSequences, RangeLookupsMapWithOneFusedMultiplyAdd)
{
    const auto x = randomValues<double> (50, 3, true, 2);
    const auto table = grid<double> (-3, 7, 11);
    std::vector<double> got (50), want (50);
    // The input range 0.1 to 0.9 is mapped to table positions 0 to 10: scale = 10 / 0.8 = 12.5 and
    // offset = 0 - 0.1 · 12.5 = -1.25, so 0.5 lands at 6.25 - 1.25 = 5.
    const LYRRange<double> in { 0.1, 0.9 }, index { 0, 10 };
    const double scale = (index.hi - index.lo) / (in.hi - in.lo);
    vLYR_vTabi (x.data(), in, index, table.data(), 11, got.data(), 50);
    // The fused form rounds once. A separate product and sum would round twice and could shift the
    // offset by a last bit, which the comparison of bits could show.
    kernels().vTabi (x.data(), scale, std::fma (in.lo, -scale, index.lo), table.data(), 11, want.data(), 50);
    for (std::size_t i = 0; i < 50; ++i)
        EXPECT_TRUE ((std::isnan (got[i]) && std::isnan (want[i])) || sameBits (got[i], want[i])) << i;

    const auto xf = randomValues<float> (50, 4, true, 2);
    const auto tablef = grid<float> (-3, 7, 11);
    std::vector<float> gotf (50), wantf (50);
    const LYRRange<float> inf { 0.1f, 0.9f }, indexf { 0, 10 };
    const float scalef = (indexf.hi - indexf.lo) / (inf.hi - inf.lo);
    vLYR_vTabi (xf.data(), inf, indexf, tablef.data(), 11, gotf.data(), 50);
    // For float the model is the platform layer's clamped lookup and not a call through kernels(),
    // with scale and offset formed in the same way.
    acc::lookupClamped (xf.data(), scalef, std::fma (inf.lo, -scalef, indexf.lo), tablef.data(), 11, wantf.data(), 50);
    // Here the bits must agree with no exception for NaN, unlike in the double case above.
    for (std::size_t i = 0; i < 50; ++i)
        EXPECT_TRUE (sameBits (gotf[i], wantf[i])) << i;
}

// Both tests run once for each entry of vectorTiers, under a name made by tierTestName.
INSTANTIATE_TEST_SUITE_P (Tiers, StepSequences, ::testing::ValuesIn (vectorTiers), tierTestName);
