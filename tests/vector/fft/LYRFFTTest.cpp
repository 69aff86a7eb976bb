/*
 * Tests the numerical results of the four transform classes through each of their entry points.
 * Random input is compared with a naive long double DFT within an error bound, while simple
 * signals must come out exactly. Further tests run forward and inverse in pairs, query the scale
 * factors, read the holder after the one-argument forward call and lay outputs over inputs.
 * Expected values are kept unnormalised, and the factor of the entry point is applied when
 * comparing. Static assertions at the end check copying and call signatures at compile time.
 */
#include "FFTTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <type_traits>

using namespace ffttest;

namespace
{
//==============================================================================
// The naive DFT in long double, at chosen output indices.

using Wide = long double;

// Split complex values, with re and im of equal length. It carries whole signals as well as DFT
// results at selected indices; in the latter case element i belongs to indices[i], not to bin i.
struct WideSignal
{
    std::vector<Wide> re, im;
};

/** Σ x[t]·e^(sign·2πi·kt/N) for every k in indices. */
WideSignal naiveDFT (const WideSignal& x, int sign, const std::vector<unsigned>& indices)
{
    // Takes N steps per requested index, so the caller limits the cost by the number of indices.
    // The sign goes into the sine table once, which lets both directions share the summation
    // below.
    const size_t n = x.re.size();
    std::vector<Wide> cosine (n), sine (n);
    for (size_t m = 0; m < n; ++m)
    {
        const Wide angle = 2.0L * std::numbers::pi_v<Wide> * Wide (m) / Wide (n);
        cosine[m] = std::cos (angle);
        sine[m] = Wide (sign) * std::sin (angle);
    }

    WideSignal out { std::vector<Wide> (indices.size()), std::vector<Wide> (indices.size()) };
    for (size_t i = 0; i < indices.size(); ++i)
    {
        Wide sumRe = 0, sumIm = 0;
        for (size_t t = 0; t < n; ++t)
        {
            // The exponential repeats every N steps, so k·t can be reduced to a table index: for N
            // = 8, k = 3 and t = 5, 15 % 8 = 7. The reduction is done in integers and adds no
            // rounding error to the angle.
            const size_t m = (uint64_t (indices[i]) * t) % n;
            // Real and imaginary part of the product (re + i·im)·(cosine + i·sine).
            sumRe += x.re[t] * cosine[m] - x.im[t] * sine[m];
            sumIm += x.re[t] * sine[m] + x.im[t] * cosine[m];
        }
        out.re[i] = sumRe;
        out.im[i] = sumIm;
    }
    return out;
}

template <typename T>
WideSignal widen (const std::vector<T>& re, const std::vector<T>& im)
{
    // An empty im means a real signal, and its imaginary part then stays at the zeros set here.
    // Otherwise im must be as long as re.
    WideSignal w { std::vector<Wide> (re.begin(), re.end()), std::vector<Wide> (re.size(), 0.0L) };
    if (! im.empty())
        w.im.assign (im.begin(), im.end());
    return w;
}

/** The full conjugate-symmetric spectrum of N bins that a packed one describes. */
template <typename T>
WideSignal unpackSpectrum (const std::vector<T>& re, const std::vector<T>& im)
{
    // Bins 0 and N/2 of a real signal's spectrum have no imaginary part, which is why im[0] is
    // free to hold bin N/2. For N = 8 the four pairs give bins 0 to 3, im[0] gives bin 4, and bins
    // 3, 2, 1 are mirrored with negated imaginary part to 5, 6, 7. For N = 2 the loop does not
    // run.
    const size_t half = re.size(), n = 2 * half;
    WideSignal x { std::vector<Wide> (n, 0.0L), std::vector<Wide> (n, 0.0L) };
    x.re[0] = re[0];
    x.re[half] = im[0];
    for (size_t k = 1; k < half; ++k)
    {
        x.re[k] = x.re[n - k] = re[k];
        x.im[k] = im[k];
        x.im[n - k] = -Wide (im[k]);
    }
    return x;
}

Wide norm (const WideSignal& x)
{
    // Euclidean norm over both parts, the square root of the summed squared magnitudes.
    Wide s = 0;
    for (size_t i = 0; i < x.re.size(); ++i)
        s += x.re[i] * x.re[i] + x.im[i] * x.im[i];
    return std::sqrt (s);
}

/** Every index below count when there are few, else both ends, the middle
    and a random sample. */
std::vector<unsigned> chosenIndices (unsigned count, unsigned seed)
{
    if (count <= 256)
    {
        std::vector<unsigned> all (count);
        for (unsigned i = 0; i < count; ++i)
            all[i] = i;
        return all;
    }
    // The set removes duplicates and returns the indices in ascending order, so 0 is in front.
    // With count above 256 the six fixed indices are distinct and there are enough others to reach
    // 48, so the loop ends. At N = 65536 this means 48 sums instead of 65536.
    std::set<unsigned> picked { 0, 1, count / 2 - 1, count / 2, count / 2 + 1, count - 1 };
    std::mt19937 rng (seed);
    while (picked.size() < 48)
        picked.insert (unsigned (rng() % count));
    return { picked.begin(), picked.end() };
}

//==============================================================================
/** What an entry point must give: values at output indices of outA and outB,
    and the norm of the input the error bound scales with. */
struct Expected
{
    // Element i of values.re belongs to outA[indices[i]], and likewise values.im to outB. The
    // values carry no 1/N factor.
    std::vector<unsigned> indices;
    WideSignal values; // re → outA, im → outB (for Inv_CtoR only re → out)
    Wide inputNorm = 0;
};

template <typename T>
Expected expectedFor (Kind kind, const Arrays<T>& x, unsigned n)
{
    Expected e;
    switch (kind)
    {
        case Kind::fwdCtoC:
        case Kind::invCtoC:
        {
            const WideSignal in = widen (x.a, x.b);
            e.indices = chosenIndices (n, n);
            // The forward transform has the negative exponent, the inverse the positive one.
            e.values = naiveDFT (in, isForward (kind) ? -1 : +1, e.indices);
            e.inputNorm = norm (in);
            break;
        }
        case Kind::fwdRtoC:
        {
            // Packed: re[p] = Re X[p], im[p] = Im X[p], except im[0] = X[N/2].
            const WideSignal in = widen (x.a, std::vector<T> {});
            // The outputs have only N/2 elements, so the indices are drawn from that range. Bin
            // N/2 is appended for the DFT alone: for N = 8 the indices are 0 to 3 and the bins 0
            // to 4.
            e.indices = chosenIndices (n / 2, n);
            auto bins = e.indices;
            bins.push_back (n / 2);
            const WideSignal X = naiveDFT (in, -1, bins);
            // Drops the appended bin again so that values and indices have the same length. Its
            // real part then replaces the imaginary part of bin 0, as the packed format requires.
            e.values = { std::vector<Wide> (X.re.begin(), X.re.end() - 1), std::vector<Wide> (X.im.begin(), X.im.end() - 1) };
            if (e.indices.front() == 0)
                e.values.im[0] = X.re.back();
            e.inputNorm = norm (in);
            break;
        }
        case Kind::invCtoR:
        {
            const WideSignal spectrum = unpackSpectrum (x.a, x.b);
            e.indices = chosenIndices (n, n);
            e.values = naiveDFT (spectrum, +1, e.indices);
            // The norm is taken over all N bins rather than the packed halves, because the
            // mirrored bins contribute to the output too.
            e.inputNorm = norm (spectrum);
            break;
        }
    }
    return e;
}

/** Error bound of an N-point transform: a few ulps per stage, relative to
    the input's norm. */
template <typename T>
Wide tolerance (unsigned n, Wide inputNorm, Wide factor)
{
    // One stage per doubling of N, so 16 for N = 65536. The minimum of 1 keeps the bound above
    // zero at N = 1, where the logarithm is 0. The bound is multiplied by factor because scaling
    // the output scales its error equally.
    const Wide stages = std::max<Wide> (1, std::log2 (Wide (n)));
    return 2.0L * Wide (std::numeric_limits<T>::epsilon()) * stages * inputNorm * factor;
}

template <typename T>
class FFTTransforms : public ::testing::Test
{
};
TYPED_TEST_SUITE (FFTTransforms, FloatTypes);

} // namespace

//==============================================================================
TYPED_TEST (FFTTransforms, MatchANaiveDFTInEveryClassEntryPointAndLength)
{
    using T = TypeParam;
    // Real kinds start at 2 because their constructors refuse length 1. Adding the kind to the
    // seed gives the kinds different input at the same length.
    for (Kind kind : allKinds)
        for (unsigned n = isReal (kind) ? 2 : 1; n <= (1u << 16); n *= 2)
        {
            auto x = arraysFor<T> (kind, n, n + unsigned (kind));
            const Expected want = expectedFor (kind, x, n);
            AnyTransform<T> transform (kind, n);
            for (Entry entry : allEntries)
            {
                // Overwrites the results of the previous entry point, so an output that is not
                // written shows up as 7 instead of passing with old values.
                std::fill (x.outA.begin(), x.outA.end(), T (7));
                std::fill (x.outB.begin(), x.outB.end(), T (7));
                transform.run (entry, x);

                const Wide factor = entryFactor (kind, entry, n);
                const Wide bound = tolerance<T> (n, want.inputNorm, factor);
                Wide worst = 0;
                for (size_t i = 0; i < want.indices.size(); ++i)
                {
                    // i walks the list of expected values, while k is the position in the output.
                    const unsigned k = want.indices[i];
                    worst = std::max (worst, std::abs (Wide (x.outA[k]) - factor * want.values.re[i]));
                    // outB is empty for Inv_CtoR and must not be indexed.
                    if (kind != Kind::invCtoR)
                        worst = std::max (worst, std::abs (Wide (x.outB[k]) - factor * want.values.im[i]));
                }
                EXPECT_LE (worst, bound) << kindName (kind) << "<" << typeName<T>() << ">(" << n << ")::" << entryName (entry);
            }
        }
}

//==============================================================================
// Signals whose transforms a radix-2 FFT with exact trivial twiddles computes
// without a rounding: the impulse, the constant and the alternating signal,
// whose spectra are all ones, N at bin 0 and N at bin N/2.

namespace
{
enum class Signal
{
    impulse,
    constant,
    alternating
};

const char* signalName (Signal s)
{
    return s == Signal::impulse ? "impulse" : s == Signal::constant ? "constant"
                                                                    : "alternating";
}

template <typename T>
std::vector<T> signalOf (Signal s, unsigned n)
{
    // For n = 4 the signals are 1 0 0 0, 1 1 1 1 and 1 -1 1 -1.
    std::vector<T> x (n, T (1));
    if (s == Signal::impulse && n > 1)
        std::fill (x.begin() + 1, x.end(), T (0));
    if (s == Signal::alternating)
        for (unsigned t = 1; t < n; t += 2)
            x[t] = T (-1);
    return x;
}

template <typename T>
std::vector<T> spectrumOf (Signal s, unsigned n)
{
    // The unnormalised spectrum of the same signal: for n = 4 the constant gives 4 0 0 0 and the
    // alternating signal 0 0 4 0.
    std::vector<T> X (n, T (0));
    if (s == Signal::impulse)
        std::fill (X.begin(), X.end(), T (1));
    else
        X[s == Signal::constant ? 0 : n / 2] = T (n);
    return X;
}

/** The packed form of a real signal's spectrum X (N values, all real here). */
template <typename T>
std::pair<std::vector<T>, std::vector<T>> packed (const std::vector<T>& X)
{
    // For N = 4 the alternating spectrum 0 0 4 0 becomes re = 0 0 and im = 4 0. The other
    // imaginary parts are zero because X is real, and the upper bins are left out since they
    // mirror the lower ones.
    const size_t half = X.size() / 2;
    std::vector<T> re (X.begin(), X.begin() + long (half)), im (half, T (0));
    im[0] = X[half];
    return { re, im };
}

template <typename T>
std::vector<T> times (std::vector<T> v, T factor)
{
    // v is a copy, so the caller's vector keeps its values for the next comparison.
    for (auto& x : v)
        x *= factor;
    return v;
}
} // namespace

TYPED_TEST (FFTTransforms, GiveSimpleSignalsExactlyInEveryClassEntryPointAndLength)
{
    using T = TypeParam;
    // With powers of two, 1/N and products with it are exact in binary floating point, which lets
    // the results be compared without a tolerance. Equality treats -0 and 0 as the same, so the
    // sign of a zero does not matter.
    for (unsigned n : { 2u, 4u, 8u, 16u, 1024u })
        for (Signal s : { Signal::impulse, Signal::constant, Signal::alternating })
        {
            const auto x = signalOf<T> (s, n);
            const auto X = spectrumOf<T> (s, n);
            const auto [packedRe, packedIm] = packed (X);
            const std::vector<T> zeros (n, T (0));
            const T inverseN = T (1) / T (n);

            for (Entry e : allEntries)
            {
                const T forwardFactor = e == Entry::executeTrue ? inverseN : T (1);
                // The unnormalised inverse of X is N times x, and execute alone divides that by N.
                // For the constant at N = 8, X[0] = 8 gives 8 everywhere from executeRaw and
                // executeTrue, and 1 from execute.
                const T inverseFactor = e == Entry::execute ? T (1) : T (n);
                const std::string where = std::string (entryName (e)) + " N=" + std::to_string (n) + " " + signalName (s);

                Arrays<T> real { x, {}, std::vector<T> (n / 2), std::vector<T> (n / 2) };
                AnyTransform<T> (Kind::fwdRtoC, n).run (e, real);
                EXPECT_EQ (real.outA, times (packedRe, forwardFactor)) << "Fwd_RtoC " << where;
                EXPECT_EQ (real.outB, times (packedIm, forwardFactor)) << "Fwd_RtoC " << where;

                // The signal once as the real part, once as the imaginary part.
                Arrays<T> complex { x, zeros, std::vector<T> (n), std::vector<T> (n) };
                AnyTransform<T> (Kind::fwdCtoC, n).run (e, complex);
                EXPECT_EQ (complex.outA, times (X, forwardFactor)) << "Fwd_CtoC " << where;
                EXPECT_EQ (complex.outB, zeros) << "Fwd_CtoC " << where;
                // The transform is linear, so multiplying the signal by i multiplies its spectrum
                // by i: the same values appear in the imaginary output and the real output is
                // zero.
                Arrays<T> imaginary { zeros, x, std::vector<T> (n), std::vector<T> (n) };
                AnyTransform<T> (Kind::fwdCtoC, n).run (e, imaginary);
                EXPECT_EQ (imaginary.outA, zeros) << "Fwd_CtoC imaginary " << where;
                EXPECT_EQ (imaginary.outB, times (X, forwardFactor)) << "Fwd_CtoC imaginary " << where;

                Arrays<T> back { X, zeros, std::vector<T> (n), std::vector<T> (n) };
                AnyTransform<T> (Kind::invCtoC, n).run (e, back);
                EXPECT_EQ (back.outA, times (x, inverseFactor)) << "Inv_CtoC " << where;
                EXPECT_EQ (back.outB, zeros) << "Inv_CtoC " << where;

                // A real inverse has a single output array, so outB stays empty.
                Arrays<T> realBack { packedRe, packedIm, std::vector<T> (n), {} };
                AnyTransform<T> (Kind::invCtoR, n).run (e, realBack);
                EXPECT_EQ (realBack.outA, times (x, inverseFactor)) << "Inv_CtoR " << where;
            }
        }
}

TEST (FFTEdgeCases, TheListedSignalsGiveTheirExactValues)
{
    // Expected values are written out as literals here, independent of the signal and spectrum
    // helpers used above.
    const std::vector<float> impulse8 { 1, 0, 0, 0, 0, 0, 0, 0 };
    const std::vector<double> constant8 (8, 1.0), alternating8 { 1, -1, 1, -1, 1, -1, 1, -1 };
    std::vector<float> re (4), im (4);
    std::vector<double> reD (4), imD (4);

    Fwd_RtoC<float> realFloat (8);
    realFloat.execute (impulse8.data(), re.data(), im.data());
    EXPECT_EQ (re, (std::vector<float> { 1, 1, 1, 1 }));
    // The leading 1 is bin 4, stored in im[0]; the imaginary parts of bins 1 to 3 are zero.
    EXPECT_EQ (im, (std::vector<float> { 1, 0, 0, 0 }));
    realFloat.executeTrue (impulse8.data(), re.data(), im.data());
    EXPECT_EQ (re, (std::vector<float> { 0.125f, 0.125f, 0.125f, 0.125f }));
    EXPECT_EQ (im, (std::vector<float> { 0.125f, 0, 0, 0 }));

    Fwd_RtoC<double> realDouble (8);
    realDouble.execute (constant8.data(), reD.data(), imD.data());
    EXPECT_EQ (reD, (std::vector<double> { 8, 0, 0, 0 }));
    EXPECT_EQ (imD, (std::vector<double> { 0, 0, 0, 0 }));
    realDouble.execute (alternating8.data(), reD.data(), imD.data());
    EXPECT_EQ (reD, (std::vector<double> { 0, 0, 0, 0 }));
    // The alternating signal has all its energy in bin N/2, so its sum of 8 appears in im[0] and
    // nowhere else.
    EXPECT_EQ (imD, (std::vector<double> { 8, 0, 0, 0 }));

    std::vector<float> inRe (16, 0.0f), inIm (16, 0.0f), outRe (16), outIm (16);
    inRe[0] = 1.0f;
    Fwd_CtoC<float> complexFloat (16);
    complexFloat.execute (inRe.data(), inIm.data(), outRe.data(), outIm.data());
    EXPECT_EQ (outRe, std::vector<float> (16, 1.0f));
    EXPECT_EQ (outIm, std::vector<float> (16, 0.0f));
    complexFloat.executeTrue (inRe.data(), inIm.data(), outRe.data(), outIm.data());
    EXPECT_EQ (outRe, std::vector<float> (16, 1.0f / 16.0f));
    EXPECT_EQ (outIm, std::vector<float> (16, 0.0f));
}

//==============================================================================
TYPED_TEST (FFTTransforms, RoundTripsOfEachEntryPointPairReturnTheInput)
{
    using T = TypeParam;
    for (unsigned n : { 2u, 4u, 32u, 1024u, 1u << 16 })
    {
        const auto x = randomValues<T> (n, n), y = randomValues<T> (n, n + 1);
        Fwd_RtoC<T> fwdR (n);
        Inv_CtoR<T> invR (n);
        Fwd_CtoC<T> fwdC (n);
        Inv_CtoC<T> invC (n);
        std::vector<T> re (n / 2), im (n / 2), back (n), sRe (n), sIm (n), backRe (n), backIm (n);

        for (Entry e : allEntries)
        {
            // Both directions use the same entry point, so the factors of the pair combine into
            // one gain.
            AnyTransform<T>::call (fwdR, e, x.data(), re.data(), im.data());
            AnyTransform<T>::call (invR, e, re.data(), im.data(), back.data());
            AnyTransform<T>::call (fwdC, e, x.data(), y.data(), sRe.data(), sIm.data());
            AnyTransform<T>::call (invC, e, sRe.data(), sIm.data(), backRe.data(), backIm.data());

            // For execute the inverse divides by N and for executeTrue the forward does, so both
            // pairs return the input itself. With executeRaw neither divides, and N = 1024 returns
            // 1024 times the input.
            const T gain = e == Entry::executeRaw ? T (n) : T (1);
            // The input lies within [-1, 1], so an absolute bound per sample is enough. It grows
            // with the number of stages and with the gain.
            const T bound = T (4) * std::numeric_limits<T>::epsilon() * std::max (T (1), T (std::log2 (n))) * gain;
            T worst = 0;
            for (unsigned t = 0; t < n; ++t)
                worst = std::max ({ worst, std::abs (back[t] - gain * x[t]), std::abs (backRe[t] - gain * x[t]),
                                    std::abs (backIm[t] - gain * y[t]) });
            EXPECT_LE (worst, bound) << entryName (e) << " pair, N = " << n;
        }
    }
}

//==============================================================================
TYPED_TEST (FFTTransforms, GetScaleFollowsTheConventionOfEachClass)
{
    using T = TypeParam;
    // Forward classes give 1 only for ScaleInverse, inverse classes give 1/N only for
    // ScaleInverse. The value 7 therefore acts like ScaleForward in all four: 1/256 in the forward
    // classes and 1 in the inverse ones.
    const T inverseN = T (1) / T (256);
    const auto other = static_cast<Scaling> (7);
    Fwd_RtoC<T> fwdR (256);
    Fwd_CtoC<T> fwdC (256);
    Inv_CtoC<T> invC (256);
    Inv_CtoR<T> invR (256);
    for (T scale : { fwdR.getScale (Scaling::ScaleInverse), fwdC.getScale (Scaling::ScaleInverse),
                     invC.getScale (Scaling::ScaleForward), invR.getScale (Scaling::ScaleForward),
                     invC.getScale (other), invR.getScale (other) })
        EXPECT_EQ (scale, T (1));
    for (T scale : { fwdR.getScale (Scaling::ScaleForward), fwdC.getScale (Scaling::ScaleForward),
                     invC.getScale (Scaling::ScaleInverse), invR.getScale (Scaling::ScaleInverse),
                     fwdR.getScale (other), fwdC.getScale (other) })
        EXPECT_EQ (scale, inverseN);
}

TYPED_TEST (FFTTransforms, OneArgumentForwardLeavesTwiceThePackedSpectrumInTheHolder)
{
    using T = TypeParam;
    for (unsigned n : { 2u, 8u, 1024u })
    {
        const auto x = randomValues<T> (n, n);
        std::vector<T> re (n / 2), im (n / 2);
        Fwd_RtoC<T> fwd (n);
        fwd.execute (x.data(), re.data(), im.data());
        // The first call may have left values in the work arrays. Clearing them makes sure that
        // what is read below comes from the one-argument call.
        std::fill_n (fwd.fftData->workSplit.re, n / 2, T (0));
        std::fill_n (fwd.fftData->workSplit.im, n / 2, T (0));

        fwd.execute (x.data());
        for (unsigned k = 0; k < n / 2; ++k)
        {
            // Doubling is exact in binary floating point, so this compares for equality even with
            // random input.
            EXPECT_EQ (fwd.fftData->workSplit.re[k], T (2) * re[k]) << "N = " << n << ", k = " << k;
            EXPECT_EQ (fwd.fftData->workSplit.im[k], T (2) * im[k]) << "N = " << n << ", k = " << k;
        }
    }
}

TYPED_TEST (FFTTransforms, OutputsMayBeTheirInputs)
{
    using T = TypeParam;
    const unsigned n = 64;
    for (Kind kind : allKinds)
        for (Entry e : allEntries)
        {
            // Both runs draw their input from seed 5 and use the same transform object, so overlap
            // of input and output is the only difference. The results must be equal, not merely
            // close.
            auto separate = arraysFor<T> (kind, n, 5);
            AnyTransform<T> transform (kind, n);
            transform.run (e, separate);

            // Complex: in place. Real: the outputs laid over the input's storage.
            auto shared = arraysFor<T> (kind, n, 5);
            // The N input samples have room for both packed halves: with N = 64 the real parts go
            // to elements 0 to 31 and the imaginary parts to 32 to 63.
            if (kind == Kind::fwdRtoC)
                transform.run (e, shared.a.data(), nullptr, shared.a.data(), shared.a.data() + n / 2);
            else if (kind == Kind::invCtoR)
            {
                // The two spectrum halves are separate vectors, so they are first joined into one
                // block of N elements that the output can cover entirely. Copying it back to
                // shared.a lets the comparison below serve this kind too.
                std::vector<T> buffer (shared.a);
                buffer.insert (buffer.end(), shared.b.begin(), shared.b.end());
                transform.run (e, buffer.data(), buffer.data() + n / 2, buffer.data(), nullptr);
                shared.a = buffer;
            }
            else
                transform.run (e, shared.a.data(), shared.b.data(), shared.a.data(), shared.b.data());

            const std::string where = std::string (kindName (kind)) + "::" + entryName (e);
            if (kind == Kind::fwdRtoC)
            {
                EXPECT_TRUE (std::equal (separate.outA.begin(), separate.outA.end(), shared.a.begin())) << where;
                EXPECT_TRUE (std::equal (separate.outB.begin(), separate.outB.end(), shared.a.begin() + n / 2)) << where;
            }
            else
            {
                EXPECT_EQ (separate.outA, shared.a) << where;
                // For Inv_CtoR shared.b still holds input and separate.outB is empty, so there is
                // nothing to compare.
                if (! isReal (kind))
                {
                    EXPECT_EQ (separate.outB, shared.b) << where;
                }
            }
        }
}

// Compile-time contracts: no copies, and no inverse with one input array.
template <typename C>
constexpr bool copyable = std::is_copy_constructible_v<C> || std::is_copy_assignable_v<C>;
// Checked while compiling, so a class that becomes copyable breaks the build. Each class is tested
// with one of the two sample types.
static_assert (! copyable<Fwd_RtoC<float>> && ! copyable<Fwd_CtoC<double>> && ! copyable<Inv_CtoC<float>> && ! copyable<Inv_CtoR<double>>);
// The call is tried inside a requires expression that depends on T, so a call that does not
// compile yields false instead of an error.
template <typename T>
constexpr bool hasTwoArgumentInverse = requires (Inv_CtoR<T>& f, const T* in, T* out) { f.execute (in, out); };
static_assert (! hasTwoArgumentInverse<float> && ! hasTwoArgumentInverse<double>);
