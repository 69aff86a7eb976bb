// Lookup, threshold, shaping, sign-split (also clipped and offset), mid/side
// and sort kernels against models of their main-part and tail forms.

#include "KernelTestSupport.h"

#include <numeric>

using namespace kerneltest;

namespace
{
//==============================================================================
// The models

template <typename T>
T interiorModel (T p, const std::vector<T>& t, bool fused)
{
    // The conversion cuts towards zero, so p must be at least 0 and below the last index, or t[q +
    // 1] is out of range. Both callers test this first, and NaN fails their p < u test. For p =
    // 2.25, q is 2, f is 0.25 and the result is 0.75 * t[2] + 0.25 * t[3].
    const size_t q = size_t (p);
    const T f = p - T (q);
    // The second product is rounded before the sum even when fused. The main part blends as t[q] +
    // f * (t[q + 1] - t[q]), which can differ in the last bits, so the two forms can't be merged
    // while results are compared bit for bit.
    return madd (fused, T (1) - f, t[q], f * t[q + 1]);
}

// Models vTabi at one position already scaled and offset. The main part and the tail differ in
// where NaN goes and in how the blend is rounded, so the caller must say which one handled the
// element. The table must not be empty.
template <typename T>
T tabiModel (T p, const std::vector<T>& t, bool mainPart, bool fused)
{
    const T u = T (t.size() - 1);
    if (mainPart)
    {
        T c = p > T (0) ? p : T (0); // NaN counts as 0
        c = c < u ? c : u;
        // At the top there is no right-hand neighbour, so the blend below would read past the
        // table.
        if (c == u)
            return t.back();
        const size_t q = size_t (c);
        const T f = c - T (q);
        return madd (fused, f, t[q + 1] - t[q], t[q]);
    }
    // NaN fails this test and the next one and so falls through to the last entry, whereas the
    // main part sends it to the first.
    if (p < T (0))
        return t[0];
    if (p < u)
        return interiorModel (p, t, fused);
    return t.back();
}

// Models vTabiExtrp, which continues the first and last segments as straight lines beyond the
// table. It needs at least two entries, since both end slopes are differences of neighbours.
template <typename T>
T tabiExtrpModel (T p, const std::vector<T>& t, bool mainPart, bool fused)
{
    const size_t L = t.size();
    const T u = T (L - 1);
    const T sL = t[1] - t[0], sH = t[L - 1] - t[L - 2];
    if (mainPart)
    {
        // The position is split into a clamped part c and two overshoots, p - m below the table
        // and p - low above it, of which at most one is nonzero for a finite p. With t = { 0, 1, 4
        // }, p = 3 gives c = 2 and low = 2, so base is 4 + 1 * 3 = 7; p = -1 gives c = 0 and base
        // = 0 - 1 = -1.
        const T m = p > T (0) ? p : T (0);
        const T c = m < u ? m : u;
        const T low = p < u ? p : u;
        const size_t q = size_t (c);
        const T f = c - T (q);
        // An infinite p makes p - m or p - low infinite and, above the table, p - m is infinity
        // minus infinity. That is why the main part gives NaN there where the tail gives an
        // infinity.
        const T base = t[q] + madd (fused, p - m, sL, (p - low) * sH);
        // Adding zero is not idle: it turns a -0 into +0, and the comparison sees that bit. The
        // early return also keeps t[q + 1] inside the table.
        if (q == L - 1)
            return base + T (0);
        return madd (fused, f, t[q + 1] - t[q], base);
    }
    if (p < T (0))
        return madd (fused, p, sL, t[0]);
    if (p < u)
        return interiorModel (p, t, fused);
    // NaN arrives here too, having failed both tests, and stays NaN through the product.
    return madd (fused, sH, p - u, t[L - 1]);
}

/** The six-point interpolator between y[0] and y[1] at t, as written. */
double sixPointModel (const double* y, double t)
{
    // Two values before y and three after it must be readable. The grouping of the sums below is
    // part of the model, because another order would round differently and fail the bit
    // comparison.
    const double ym2 = y[-2], ym1 = y[-1], y0 = y[0], y1 = y[1], y2 = y[2], y3 = y[3];
    const double a = 16.0 * (y1 - ym1) + 2.0 * (ym2 - y2);
    const double b = -ym2 + 16.0 * ym1 - 30.0 * y0 + 16.0 * y1 - y2;
    const double c = -9.0 * ym2 + 39.0 * ym1 - 70.0 * y0 + 66.0 * y1 - 33.0 * y2 + 7.0 * y3;
    const double d = 13.0 * ym2 - 64.0 * ym1 + 126.0 * y0 - 124.0 * y1 + 61.0 * y2 - 12.0 * y3;
    const double e = 5.0 * (y3 - ym2) + 25.0 * (ym1 - y2) + 50.0 * (y1 - y0);
    // At t = 0 finite values give y0 exactly. At t = 1 the five sums add up to 24 * (y1 - y0), so
    // the result is y1 apart from rounding.
    return y0 + (t / 24.0) * (a + t * (b + t * (c + t * (d + t * e))));
}

// Flips the sign bit alone, so +0 becomes -0, which subtracting from 0 would not give.
template <typename T> T flipped (T x) { return std::bit_cast<T> (Bits<T> (bitsOf (x) ^ bitsOf (T (-0.0)))); }

//==============================================================================

/** One element-wise operation: how to call it, its model, its step in
    vectors and whether it uses the tier's own width. */
template <typename T>
struct Shaper
{
    const char* name;
    // How many vectors one main-part step takes. Times the lane count this gives the block length,
    // and elements after the last whole block belong to the tail.
    unsigned vectors;
    bool wide;
    std::function<void (const LYRSIMD&, const T*, T*, unsigned)> run;
    std::function<T (T, bool mainPart, bool fused)> model;
};

// The lookup entries capture the table by reference, so it must outlive the returned vector. Each
// run lambda and its model repeat the same constants, which have to be changed together.
template <typename T>
std::vector<Shaper<T>> shapers (const std::vector<T>& table)
{
    // Inputs from -1 to 2 become positions from -4.5 to 18, past both ends of the 13-entry tables
    // the checks use. An input of -0.4 lands on about 0 and 1.2 on about 12, the first and last
    // entries.
    const T scale = T (7.5), offset = T (3);
    auto position = [=] (T x, bool fused) { return madd (fused, scale, x, offset); };
    // clang-format off
    return {
        { "vTabi", 4, true, [&table, scale, offset] (auto& k, const T* x, T* o, unsigned n) { k.vTabi (x, scale, offset, table.data(), unsigned (table.size()), o, n); },
          [&table, position] (T x, bool mainPart, bool fused) { return tabiModel (position (x, fused), table, mainPart, fused); } },
        { "vTabiExtrp", 4, true, [&table, scale, offset] (auto& k, const T* x, T* o, unsigned n) { k.vTabiExtrp (x, scale, offset, table.data(), unsigned (table.size()), o, n); },
          [&table, position] (T x, bool mainPart, bool fused) { return tabiExtrpModel (position (x, fused), table, mainPart, fused); } },
        { "vThreshold", 1, false, [] (auto& k, const T* x, T* o, unsigned n) { k.vThreshold (x, T (0.25), o, n); },
          [] (T x, bool, bool) { return T (0.25) <= x ? x : T (0.25); } },
        { "vThreshSignedConst", 4, false, [] (auto& k, const T* x, T* o, unsigned n) { k.vThreshSignedConst (x, T (0.25), T (1.5), o, n); },
          [] (T x, bool, bool) { return x >= T (0.25) ? T (1.5) : T (-1.5); } },
        { "vSignedThreshold", 1, false, [] (auto& k, const T* x, T* o, unsigned n) { k.vSignedThreshold (x, T (0.25), o, n); },
          [] (T x, bool, bool)
          {
              // The magnitude is raised to the threshold and the sign bit put back. Using signbit
              // and not x < 0 makes -0 give -0.25.
              const T a = std::abs (x);
              const T r = a > T (0.25) ? a : T (0.25);
              return std::signbit (x) ? -r : r;
          } },
        { "vTri", 1, false, [] (auto& k, const T* x, T* o, unsigned n) { k.vTri (x, T (1.25), T (0.75), o, n); },
          [] (T x, bool mainPart, bool)
          {
              const T h = T (0.75) * x;
              // The two roundings pick different integers only at ties, where the distance is 0.5
              // either way: h = 0.5 goes to 0 or to 1, and the result is 2.5 * 0.5 = 1.25 in both
              // cases.
              const T nearest = mainPart ? std::nearbyint (h) : std::round (h); // the default mode rounds ties to even
              return (T (1.25) + T (1.25)) * std::abs (h - nearest);
          } },
        { "vTriNorm", 1, false, [] (auto& k, const T* x, T* o, unsigned n) { k.vTriNorm (x, o, n); },
          [] (T x, bool mainPart, bool)
          {
              // These forms are not interchangeable: just below 0.5 the sum x + 0.5 rounds up to
              // 1, so the main part measures from 1 while std::round measures from 0.
              // TriangleWaves checks that case.
              const T d = mainPart ? x - std::floor (x + T (0.5)) : std::round (x) - x;
              return std::abs (d + d);
          } },
    };
    // clang-format on
}

class LookupKernels : public TierTest
{
protected:
    template <typename T>
    void checkShapers()
    {
        const auto table = finiteValues<T> (13, 4, -3, 3);
        for (const auto& op : shapers<T> (table))
        {
            const unsigned lanes = op.wide ? tier().wideLanes<T>() : tier().narrowLanes<T>();
            // the 512-bit float lookups step by two vectors, not four
            const unsigned vectors = op.wide && tier().wideBytes == 64 && sizeof (T) == 4 ? op.vectors / 2 : op.vectors;
            const unsigned step = vectors * lanes;
            // Going up to three blocks and one element covers each tail length after zero, one and
            // two whole blocks.
            for (unsigned n = 0; n <= 3 * step + 1; ++n)
                for (unsigned offset : { 0u, 1u })
                    for (bool inPlace : { false, true })
                    {
                        auto x = uniformValues<T> (n, 31 * n + offset, -1.0, 2.0);
                        // specials, half-integers and exact table positions
                        const T specials[] = { std::numeric_limits<T>::quiet_NaN(), T (0.5), T (-0.5), T (1.25), T (-0.0), T (0.0),
                                               std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity(),
                                               std::numeric_limits<T>::quiet_NaN(), T (1.2), T (-0.4), T (2) / T (3) };
                        // Every third element gets a special, and adding n shifts the rotation so
                        // that specials reach different lanes and the tail as n changes. For n = 5
                        // and i = 3 the index is 1 + (1 + 5) % 11 = 7, minus infinity. Entry 0 is
                        // left out because x[0] takes it below.
                        for (unsigned i = 0; i < n; i += 3)
                            x[i] = specials[1 + (i / 3 + n) % (std::size (specials) - 1)];
                        if (n > 0)
                            x[0] = specials[0];

                        AlignedBuffer<T> bufX (n), bufOut (n + 1);
                        T* X = bufX.place (x, offset);
                        T* out = inPlace ? X : bufOut.at (0);
                        // The extra element catches a write past the end. In place there is no
                        // room for it, as bufX is sized for n elements.
                        if (! inPlace)
                            out[n] = T (321);
                        op.run (kernels(), X, out, n);

                        // Elements below m were handled in whole blocks: n = 21 with a step of 8
                        // gives m = 16, so 16 to 20 follow the tail form. The models read x, since
                        // an in-place run has overwritten X.
                        const unsigned m = n - n % step;
                        for (unsigned i = 0; i < n; ++i)
                        {
                            const T want = op.model (x[i], i < m, tier().fused);
                            ASSERT_TRUE (matches (tier(), out[i], want, T (16)))
                                << tier().name << " " << op.name << " " << typeName<T>() << " n=" << n << " i=" << i << " x=" << x[i]
                                << " got " << out[i] << " want " << want;
                        }
                        if (! inPlace)
                        {
                            ASSERT_EQ (out[n], T (321)) << op.name;
                        }
                    }
        }
    }

    /** Positions gliding slowly through the whole table and beyond both
        ends: most vectors have every lane between the same two entries (or
        clamped to the same end), some straddle an entry. */
    template <typename T>
    void checkGlidingLookups()
    {
        const auto table = finiteValues<T> (13, 7, -3, 3);
        for (const auto& op : shapers<T> (table))
        {
            // Keeps only the names that begin with vTabi; rfind from position 0 can match nowhere
            // else.
            if (std::string (op.name).rfind ("vTabi", 0) != 0)
                continue;
            // The rising slope takes positions from -1.5 to about 14.2, through the whole table at
            // 0.0225 per element, or some 44 elements per entry. The falling one covers only 14.25
            // down to about 10.6, so it is the rising one that passes the lower end.
            for (T slope : { T (0.003), T (-0.0007) })
                for (unsigned offset : { 0u, 1u })
                {
                    const unsigned n = 700;
                    std::vector<T> x (n);
                    for (unsigned i = 0; i < n; ++i)
                        x[i] = (slope > T (0) ? T (-0.6) : T (1.5)) + slope * T (i);

                    AlignedBuffer<T> bufX (n), bufOut (n);
                    T* out = bufOut.at (offset);
                    op.run (kernels(), bufX.place (x, offset), out, n);

                    const unsigned lanes = tier().wideLanes<T>();
                    const unsigned vectors = tier().wideBytes == 64 && sizeof (T) == 4 ? op.vectors / 2 : op.vectors;
                    // Same split as in checkShapers. The wide lane count is right without a test
                    // because the vTabi entries are both marked wide.
                    const unsigned m = n - n % (vectors * lanes);
                    for (unsigned i = 0; i < n; ++i)
                    {
                        const T want = op.model (x[i], i < m, tier().fused);
                        ASSERT_TRUE (matches (tier(), out[i], want, T (16)))
                            << tier().name << " " << op.name << " " << typeName<T>() << " slope=" << slope << " offset=" << offset
                            << " i=" << i << " x=" << x[i] << " got " << out[i] << " want " << want;
                    }
                }
        }
    }

    template <typename T>
    void checkSignSplitAndMidSide()
    {
        const unsigned splitStep = 4 * tier().narrowLanes<T>(), midSideStep = 2 * tier().wideLanes<T>();
        for (unsigned n = 0; n <= 3 * splitStep + 1; ++n)
            for (unsigned offset : { 0u, 1u })
                for (bool inPlace : { false, true })
                    for (bool flag : { false, true })
                    {
                        const auto x = mixedValues<T> (n, 5 * n + offset), y = mixedValues<T> (n, 5 * n + 9);
                        AlignedBuffer<T> bufX (n), bufY (n), bufPos (n), bufNeg (n);
                        T* X = bufX.place (x, offset);
                        T* pos = bufPos.at (0);
                        // In place, only the negative part goes over the input; the positive part
                        // keeps its own buffer.
                        T* neg = inPlace ? X : bufNeg.at (0);
                        kernels().vSignSplit (X, pos, neg, n, flag);
                        for (unsigned i = 0; i < n; ++i)
                        {
                            // NaN fails the comparison and goes to the negative side, with 0 on
                            // the positive one. A -0 passes it and keeps its sign in the positive
                            // part.
                            const bool nonNegative = x[i] >= T (0);
                            const T wantPos = nonNegative ? x[i] : T (0);
                            const T wantNeg = nonNegative ? T (0) : (flag ? flipped (x[i]) : x[i]);
                            ASSERT_TRUE (sameResult (pos[i], wantPos) && sameResult (neg[i], wantNeg))
                                << "vSignSplit " << typeName<T>() << " n=" << n << " i=" << i << " x=" << x[i] << " negate=" << flag;
                        }

                        // n is bounded by the sign-split step, so lengths beyond three mid/side
                        // blocks and one element are skipped for vMidSide.
                        if (n > 3 * midSideStep + 1)
                            continue;
                        // x has to be placed again, because an in-place split has just written
                        // over bufX.
                        T* A = bufX.place (x, offset);
                        T* B = bufY.place (y, 0);
                        T* out1 = inPlace ? A : bufPos.at (0);
                        T* out2 = inPlace ? B : bufNeg.at (0);
                        // In place both outputs lie on both inputs, so a kernel that stored the
                        // sum before reading A for the difference would fail here.
                        kernels().vMidSide (A, B, out1, out2, n, flag);
                        for (unsigned i = 0; i < n; ++i)
                        {
                            const T s = x[i] + y[i], d = x[i] - y[i];
                            ASSERT_TRUE (sameResult (out1[i], flag ? s * T (0.5) : s) && sameResult (out2[i], flag ? d * T (0.5) : d))
                                << "vMidSide " << typeName<T>() << " n=" << n << " i=" << i << " halve=" << flag;
                        }
                    }
    }
};
} // namespace

TEST_P (LookupKernels, FloatFormsMatchTheModel) { checkShapers<float>(); }
TEST_P (LookupKernels, DoubleFormsMatchTheModel) { checkShapers<double>(); }
TEST_P (LookupKernels, GlidingPositionsMatchTheModel)
{
    checkGlidingLookups<float>();
    checkGlidingLookups<double>();
}

TEST_P (LookupKernels, SignSplitAndMidSide)
{
    checkSignSplitAndMidSide<float>();
    checkSignSplitAndMidSide<double>();
}

// The clipped, split and offset positions are, bit for bit, vClip's clip,
// vSignSplit's parts (negated) and their differences from the origin, also
// written over the input; the sides reported are those of the clipped
// values, with limits that leave both signs, only one, or only zero, and for
// blocks of −0 alone (no side).
TEST_P (LookupKernels, ClipSignSplitOffsetIsTheClipTheSplitAndTheOffset)
{
    struct Limits
    {
        double lo, hi;
    };
    const Limits limits[] = { { -3.0, 5.0 }, { 0.5, 5.0 }, { -5.0, -0.25 }, { 0.0, 0.0 } };
    const double origin = 40.25;
    const unsigned step = 2 * tier().wideLanes<double>();

    for (const Limits& limit : limits)
        for (unsigned n = 0; n <= 3 * step + 1; ++n)
            for (unsigned offset : { 0u, 1u })
                for (bool inPlace : { false, true })
                {
                    // The -0 blocks replace the unaligned in-place case, so mixed values are
                    // written over their input only when aligned.
                    const bool negativeZeros = offset == 1 && inPlace;
                    const auto x = negativeZeros ? std::vector<double> (n, -0.0) : mixedValues<double> (n, 7 * n + offset);
                    AlignedBuffer<double> bufX (n), bufFirst (n), bufSecond (n);
                    double* X = bufX.place (x, offset);
                    double* first = inPlace ? X : bufFirst.at (offset);
                    double* second = bufSecond.at (0);
                    const unsigned sides = kernels().vClipSignSplitOffset (X, limit.lo, limit.hi, origin, first, second, n);

                    unsigned wantSides = 0;
                    for (unsigned i = 0; i < n; ++i)
                    {
                        // The comparison order matters for NaN: x > lo is false, so NaN becomes
                        // lo.
                        double v = x[i] > limit.lo ? x[i] : limit.lo;
                        v = v < limit.hi ? v : limit.hi;
                        // Bit 1 stands for a positive clipped value and bit 2 for a negative one;
                        // zero of either sign sets neither. Limits of 0.5 to 5 can therefore
                        // report only 1, and an empty block reports 0.
                        wantSides |= (v > 0.0 ? 1u : 0u) | (v < 0.0 ? 2u : 0u);
                        const bool nonNegative = v >= 0.0;
                        const double wantFirst = origin - (nonNegative ? v : 0.0);
                        // The negative part is flipped before it is subtracted, so both outputs
                        // lie at or below the origin: v = 3 gives 37.25 and 40.25, v = -2 gives
                        // 40.25 and 38.25.
                        const double wantSecond = origin - (nonNegative ? 0.0 : flipped (v));
                        ASSERT_TRUE (kerneltest::sameResult (first[i], wantFirst) && kerneltest::sameResult (second[i], wantSecond))
                            << "n=" << n << " i=" << i << " x=" << x[i] << " lo=" << limit.lo << " hi=" << limit.hi;
                    }
                    EXPECT_EQ (sides, wantSides) << "n=" << n << " lo=" << limit.lo << " hi=" << limit.hi;
                }
}

// The interpolated read gives, bit for bit, the interpolator at each clamped
// position (NaN and anything below the lowest position at the lowest, anything
// above the highest at the highest), over blocks that end inside and after the
// long and the short vector steps and with unaligned positions and outputs, for scattered
// positions and for slowly gliding ones whose neighbours mostly lie in a row.
TEST_P (LookupKernels, SixPointReadEqualsTheInterpolatorAtEachClampedPosition)
{
    const double lowest = 2.0, highest = 40.5;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const unsigned step = 2 * tier().wideLanes<double>();

    for (bool gliding : { false, true })
        for (unsigned n : { 0u, 1u, step - 1, step, 2 * step, 3 * step + 3, 37u })
            for (unsigned offset : { 0u, 1u })
            {
                // The furthest read is for the last output at position 40.5: element 2 + (n - 1) +
                // 40 + 3 = n + 44, inside the n + 48 values.
                const auto y = finiteValues<double> (n + 48, n + 3 * offset, -2, 1);
                std::vector<double> positions (n + offset), out (n + offset, -7.0);
                auto noise = finiteValues<double> (n + offset, 5 * n + offset, -6, 5);
                const double specials[] = { lowest, highest, 1.999, highest + 0.25, nan, -inf, inf, 17.0, -0.0 };
                for (unsigned i = 0; i < n + offset; ++i)
                {
                    // The bump moves one element in eleven into the next whole part: i = 7 gives
                    // 21.07 among neighbours at about 20.3. The scattered branch adds noise of up
                    // to 32 either way, which passes both limits.
                    if (gliding)
                        positions[i] = 20.25 + 0.01 * double (i) + (i % 11 == 7 ? 0.75 : 0.0); // mostly one whole part
                    else
                        positions[i] = i % 5 == 3 ? specials[i % std::size (specials)] : 20.0 + noise[i];
                }

                kernels().vSixPointRead (y.data() + 2, positions.data() + offset, lowest, highest, out.data() + offset, n);

                for (unsigned i = 0; i < n; ++i)
                {
                    double x = positions[offset + i];
                    // The negated test also catches NaN, which x < lowest would let through to the
                    // integer conversion.
                    x = ! (x >= lowest) ? lowest : (x > highest ? highest : x);
                    const auto q = unsigned (x);
                    // The samples advance with the output: output i reads around y[i + q]. For i =
                    // 3 and position 17 that is 20 places after the pointer passed in, with a
                    // fraction of 0.
                    EXPECT_EQ (bitsOf (out[offset + i]), bitsOf (sixPointModel (y.data() + 2 + i + q, x - double (q))))
                        << "n=" << n << " offset=" << offset << " gliding=" << gliding << " i=" << i << " position=" << positions[offset + i];
                }
                if (offset == 1)
                {
                    EXPECT_EQ (out[0], -7.0) << "wrote before the output";
                }
            }
}

TEST_P (LookupKernels, SixPointReadIsExactAtTheSamplesAndForCubics)
{
    // One position at a time between y[0] and y[1]; y holds y[-2] .. y[4]
    // (a fraction of 1 reads from y[1] onwards).
    auto readAt = [this] (const double* y, double t) {
        double value = 0.0;
        kernels().vSixPointRead (y, &t, 0.0, 1.0, &value, 1);
        return value;
    };

    auto cubic = [] (double k) { return 0.3 * k * k * k - 1.1 * k * k - 2.0 * k + 5.0; };
    double y[7];
    for (int k = -2; k <= 4; ++k)
        y[k + 2] = cubic (k);

    for (double t : { 0.0, 0.125, 0.5, 0.77, 1.0 })
        EXPECT_NEAR (readAt (y + 2, t), cubic (t), 1e-12) << "t = " << t;

    // Uneven samples, unlike the cubic, can't hide a read from the wrong neighbours. At fraction 0
    // the interpolator returns its sample unrounded, so the first check can be exact.
    const double samples[7] = { 0.3, -0.7, 0.11, 0.9, -0.25, 0.6, 0.2 };
    EXPECT_EQ (readAt (samples + 2, 0.0), 0.11);
    EXPECT_NEAR (readAt (samples + 2, 1.0), 0.9, 1e-15);

    // The published coefficients reproduce k^3 at k = -2 .. 3 as t^3.
    for (int k = -2; k <= 4; ++k)
        y[k + 2] = k * k * k;
    // For these samples the sums a, b, d and e are 0 and c is 24, so the result is t * t * t, and
    // 0.4 gives 0.064.
    EXPECT_NEAR (readAt (y + 2, 0.4), 0.064, 1e-14);
}

TEST_P (LookupKernels, PanWeightTable)
{
    // 201 entries over −1 … +1 with scale 100 and offset 100, as the panner uses it
    std::vector<double> t (201);
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = std::sin (double (i) * 0.013) + 2.0;
    // The positions become 0, 200, 250, -200 and 100.5: both exact ends, one beyond each end, and
    // a midpoint.
    std::vector<double> x { -1, 1, 1.5, -3, 0.005 };
    std::vector<double> out (x.size());
    kernels().vTabi (x.data(), 100.0, 100.0, t.data(), 201, out.data(), unsigned (x.size()));
    EXPECT_EQ (out[0], t[0]);
    EXPECT_EQ (out[1], t[200]);
    EXPECT_EQ (out[2], t[200]);
    EXPECT_EQ (out[3], t[0]);
    EXPECT_NEAR (out[4], (t[100] + t[101]) / 2, 4e-16);

    // The array is both input and output, and position 130 must clamp to the only entry.
    std::vector<double> one (40, 0.3);
    const double single = 6.5;
    kernels().vTabi (one.data(), 100.0, 100.0, &single, 1, one.data(), 40);
    EXPECT_EQ (one, std::vector<double> (40, 6.5)) << "a table of one entry";
}

TEST_P (LookupKernels, TabiBlendWeighsByTheLookup)
{
    // The pan-weight table's shape; positions past both ends, a NaN, lengths over a chunk.
    std::vector<double> t (201);
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = std::sin (double (i) * 0.013) + 2.0;
    for (unsigned n : { 0u, 5u, 64u, 131u })
    {
        std::vector<double> x (n), other (n), inOut (n + 1, 9.0), weights (n);
        for (unsigned i = 0; i < n; ++i)
        {
            // Positions run from -20 up to 220 at i = 130, so only the longest block reaches past
            // the upper end.
            x[i] = -1.2 + 2.4 * double (i) / 130.0;
            other[i] = std::cos (0.3 * double (i));
            inOut[i] = std::sin (0.7 * double (i));
        }
        if (n > 3)
            x[3] = std::numeric_limits<double>::quiet_NaN();
        const std::vector<double> before = inOut;
        // The weights come from vTabi over the same x and n, so that NaN and rounding follow the
        // same main-part and tail split that vTabiBlend is expected to have.
        kernels().vTabi (x.data(), 100.0, 100.0, t.data(), 201, weights.data(), n);
        kernels().vTabiBlend (x.data(), 100.0, 100.0, t.data(), 201, other.data(), inOut.data(), n);
        for (unsigned i = 0; i < n; ++i)
        {
            // The kernel must round both products before adding them; fusing either one could fail
            // this exact comparison.
            const double w = weights[i], kept = w * before[i];
            ASSERT_EQ (inOut[i], (1.0 - w) * other[i] + kept) << "n=" << n << " i=" << i;
        }
        EXPECT_EQ (inOut[n], 9.0) << "n=" << n << " writes past its end";
    }
}

TEST_P (LookupKernels, TabiSendsNaNToTheFirstEntryInTheMainPartAndTheLastInTheTail)
{
    // Where the float lookup steps by two vectors, this is two whole blocks, so the last element
    // is still alone in the tail.
    const unsigned step = 4 * tier().wideLanes<float>();
    std::vector<float> x (step + 1, std::numeric_limits<float>::quiet_NaN()), out (step + 1);
    const float t[3] = { 10, 20, 30 };
    kernels().vTabi (x.data(), 1.0f, 0.0f, t, 3, out.data(), step + 1);
    EXPECT_EQ (out[0], 10.0f);
    EXPECT_EQ (out[step], 30.0f);
}

TEST_P (LookupKernels, ExtrapolationBeyondBothEnds)
{
    const double t[3] = { 0, 1, 4 };
    const double inf = std::numeric_limits<double>::infinity();
    // The four extra elements form a tail only while step is above 4, that is with more than one
    // double in a wide vector.
    const unsigned step = 4 * tier().wideLanes<double>();
    std::vector<double> x (step + 4, 0.5);
    // the same specials in the main part (first elements) and in the tail (last elements)
    const double specials[4] = { -1, 3, std::numeric_limits<double>::quiet_NaN(), inf };
    for (int i = 0; i < 4; ++i)
    {
        x[size_t (i)] = specials[i];
        x[step + size_t (i)] = specials[i];
    }
    std::vector<double> out (x.size());
    kernels().vTabiExtrp (x.data(), 1.0, 0.0, t, 3, out.data(), unsigned (x.size()));
    // The end slopes are 1 and 3, so -1 gives 0 - 1 = -1 and 3 gives 4 + 3 * 1 = 7 in both parts.
    // Only infinity differs between them, hence the separate checks below.
    for (size_t base : { size_t (0), size_t (step) })
    {
        EXPECT_EQ (out[base + 0], -1.0);
        EXPECT_EQ (out[base + 1], 7.0);
        EXPECT_TRUE (std::isnan (out[base + 2]));
    }
    EXPECT_EQ (out[4], 0.5);
    EXPECT_TRUE (std::isnan (out[3])) << "an infinite position gives NaN in the main part";
    EXPECT_EQ (out[step + 3], inf) << "and an infinity in the tail";
}

TEST_P (LookupKernels, ThresholdsAtTheirBoundaries)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> x (40, 0.5f);
    x[0] = nan;
    x[39] = nan;
    std::vector<float> out (40);
    kernels().vThreshSignedConst (x.data(), 0.5f, 2.0f, out.data(), 40);
    // NaN is never at or above the threshold, so it takes the -c branch.
    EXPECT_EQ (out[0], -2.0f);
    EXPECT_EQ (out[1], 2.0f) << "at the threshold gives +c";
    EXPECT_EQ (out[38], 2.0f);
    EXPECT_EQ (out[39], -2.0f);
    kernels().vThreshSignedConst (x.data(), 0.75f, 0.0f, out.data(), 40);
    // -0 == 0 holds, so only the sign bit can show which branch was taken.
    EXPECT_TRUE (std::signbit (out[5])) << "c = +0 gives −0 below the threshold";

    kernels().vThreshold (x.data(), 0.5f, out.data(), 40);
    EXPECT_EQ (out[0], 0.5f);
    EXPECT_EQ (out[1], 0.5f);

    const float signedIn[3] = { -0.2f, 0.7f, -0.0f };
    float signedOut[3];
    kernels().vSignedThreshold (signedIn, 0.5f, signedOut, 3);
    EXPECT_EQ (signedOut[0], -0.5f);
    EXPECT_EQ (signedOut[1], 0.7f);
    EXPECT_EQ (signedOut[2], -0.5f);
}

TEST_P (LookupKernels, TriangleWaves)
{
    const std::vector<double> x { 0, 1, 2, 4, -2 };
    std::vector<double> out (5);
    kernels().vTri (x.data(), 1.0, 0.25, out.data(), 5);
    // The scaled inputs are 0, 0.25, 0.5, 1 and -0.5, and each result is twice the distance to the
    // nearest integer.
    EXPECT_EQ (out, (std::vector<double> { 0, 0.5, 1, 0, 1 }));

    const std::vector<float> xn { 0.5f, -0.5f, 1.25f, 3.0f };
    std::vector<float> outn (4);
    kernels().vTriNorm (xn.data(), outn.data(), 4);
    EXPECT_EQ (outn, (std::vector<float> { 1, 1, 0.5f, 0 }));

    // the largest float below 0.5: 1 in the main part, 2x in the tail
    const unsigned step = tier().narrowLanes<float>();
    std::vector<float> edge (step + 1, std::nextafter (0.5f, 0.0f)), edgeOut (step + 1);
    kernels().vTriNorm (edge.data(), edgeOut.data(), step + 1);
    EXPECT_EQ (edgeOut[0], 1.0f);
    EXPECT_EQ (edgeOut[step], 2 * edge[0]);
}

TEST_P (LookupKernels, SortIndex)
{
    const double keys[3] = { 3, 1, 2 };
    int idx[3] = { 9, 9, 9 };
    kernels().vSortIndex (keys, idx, 3, true);
    // Each slot holds the place a key came from, not the key's rank: the smallest key, 1, sits at
    // place 1, then 2 at place 2 and 3 at place 0. The nines are overwritten, so idx needs no
    // starting order.
    EXPECT_EQ (std::vector<int> (idx, idx + 3), (std::vector<int> { 1, 2, 0 }));
    kernels().vSortIndex (keys, idx, 3, false);
    EXPECT_EQ (std::vector<int> (idx, idx + 3), (std::vector<int> { 0, 2, 1 }));

    int untouched = 42;
    kernels().vSortIndex (keys, &untouched, 0, true);
    EXPECT_EQ (untouched, 42);

    // many keys with NaN among them: a permutation, numbers in order
    auto x = mixedValues<float> (5000, 77);
    std::vector<int> order (x.size());
    for (bool ascending : { true, false })
    {
        kernels().vSortIndex (x.data(), order.data(), unsigned (x.size()), ascending);
        // Once sorted, the indices must be exactly 0 to 4999, which rules out any lost or repeated
        // by comparisons with NaN.
        auto sorted = order;
        std::sort (sorted.begin(), sorted.end());
        std::vector<int> identity (x.size());
        std::iota (identity.begin(), identity.end(), 0);
        ASSERT_EQ (sorted, identity);
        float previous = ascending ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        for (int i : order)
        {
            // Where NaN keys end up is left open; only the numbers between them must be in order.
            // Equal keys may come in either order.
            if (std::isnan (x[size_t (i)]))
                continue;
            ASSERT_TRUE (ascending ? previous <= x[size_t (i)] : previous >= x[size_t (i)]);
            previous = x[size_t (i)];
        }
    }
}

// Runs each test above once per entry of vectorTiers; tier() and kernels() then refer to that
// entry.
INSTANTIATE_TEST_SUITE_P (Tiers, LookupKernels, ::testing::ValuesIn (vectorTiers), tierTestName);
