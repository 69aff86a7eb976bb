// Filter and resampling kernels against models of their order of operations: the
// biquad cascade sample by sample, FIR sums in W lanes with the remaining taps
// and outputs one at a time, quadratic interpolation by block and tail, and the
// polynomial from the constant term upward.

#include "KernelTestSupport.h"

using namespace kerneltest;

namespace
{
//==============================================================================
// The models

template <typename T>
void biquadModel (std::vector<T>& data, const std::vector<T>& c, std::vector<T>& state, unsigned sections, bool fused)
{
    // Runs the whole cascade for one sample before it takes the next. The state is changed in
    // place and carries the past of each section from sample to sample, and from call to call.
    for (auto& sample : data)
    {
        T x = sample;
        for (unsigned j = 0; j < sections; ++j)
        {
            // Six coefficients per section, of which slot 3 is not read; the tests hold 1 there.
            // Section 1 thus takes b0 from c[6] and a2 from c[11].
            const T b0 = c[6 * j], b1 = c[6 * j + 1], b2 = c[6 * j + 2], a1 = c[6 * j + 4], a2 = c[6 * j + 5];
            T& s1 = state[2 * j];
            T& s2 = state[2 * j + 1];
            T y;
            if (fused)
            {
                y = std::fma (x, b0, s1);
                // s1 needs the old s2, so it is updated before s2. The grouping matters as well:
                // x·b1 + s2 is rounded first, and a1·y goes into the second fused step.
                s1 = std::fma (-a1, y, std::fma (x, b1, s2));
                // Here a2·y is rounded by itself and b2·x is the fused product; swapping the two
                // could change the last bit.
                s2 = std::fma (b2, x, -(a2 * y));
            }
            else
            {
                y = b0 * x + s1;
                s1 = (b1 * x + s2) - a1 * y;
                s2 = b2 * x - a2 * y;
            }
            // The output of this section is the input of the next. Without sections x keeps the
            // sample, so the data passes unchanged.
            x = y;
        }
        sample = x;
    }
}

/** The lane sum: pairwise within 256 bits; a 512-bit vector (16 floats or
    8 doubles) first adds its upper half onto its lower half. */
template <typename T>
T pairwise (const std::vector<T>& v)
{
    // Needs a power of two of at least 2 elements. The order of the additions is part of the
    // model, because floating-point addition is not associative.
    if (v.size() == 2)
        return v[0] + v[1];
    if (v.size() == 4)
        return (v[0] + v[1]) + (v[2] + v[3]);
    // Limited to float because eight floats fill 256 bits, whereas eight doubles fill 512 and must
    // be folded once below.
    if (v.size() == 8 && sizeof (T) == 4)
        return ((v[0] + v[1]) + (v[2] + v[3])) + ((v[4] + v[5]) + (v[6] + v[7]));
    // Sixteen floats fold to eight and eight doubles to four, element i taking element i + half;
    // the recursion then adds the rest in pairs.
    std::vector<T> half (v.size() / 2);
    for (size_t i = 0; i < half.size(); ++i)
        half[i] = v[i] + v[i + half.size()];
    return pairwise (half);
}

/** C[o] = Σ_p signal(o, p)·filter(p) in W lanes for the blocked outputs. */
template <typename T, class Signal, class Filter>
std::vector<T> firModel (Signal signal, Filter filter, unsigned N, unsigned P, unsigned W, bool fused)
{
    std::vector<T> C (N);
    // Outputs in whole groups of W use lanes, the rest a plain sum: N = 11 with W = 4 gives 8
    // outputs in lanes and 3 without.
    const unsigned blocked = N >= W ? N - N % W : 0;
    const unsigned laneTaps = P - P % W;
    for (unsigned o = 0; o < N; ++o)
    {
        // Starting from 0 also settles the case of no taps, where the output is 0.
        T sum = T (0);
        if (o < blocked)
        {
            // Lane l collects taps l, l + W, l + 2W and so on. With W = 4 and P = 6 the lanes hold
            // taps 0 to 3; their sum comes first, then taps 4 and 5 are added one at a time.
            std::vector<T> lanes (W, T (0));
            for (unsigned p = 0; p < laneTaps; ++p)
                lanes[p % W] = madd (fused, signal (o, p), filter (p), lanes[p % W]);
            sum = pairwise (lanes);
            for (unsigned p = laneTaps; p < P; ++p)
                sum = madd (fused, signal (o, p), filter (p), sum);
        }
        else
        {
            // The same taps in plain order. The result may differ from the lane sum in its last
            // bits, so the model must know which outputs are blocked.
            for (unsigned p = 0; p < P; ++p)
                sum = madd (fused, signal (o, p), filter (p), sum);
        }
        C[o] = sum;
    }
    return C;
}

template <typename T>
T interpolationModel (const std::vector<T>& Y, T x, bool block, bool fused)
{
    // The negated comparison catches NaN as well as positions below 1. Holding k at 1 keeps Y[q -
    // 1] inside the table and the conversion to size_t defined; a NaN position still reaches the
    // result through f. Y[q + 1] must exist too.
    T k = std::trunc (x);
    if (! (k >= T (1)))
        k = T (1);
    const size_t q = size_t (k);
    // The parabola through three neighbours. For x = 1.5, f is 0.5 and f2 is 0.25, so sides is
    // -0.25·Y[0] + 0.75·Y[2]; half of that plus 0.75·Y[1] is the result.
    const T f = x - k, f2 = f * f;
    const T sides = madd (fused, f2 - f, Y[q - 1], (f + f2) * Y[q + 1]);
    // Block and tail differ in the centre term alone: Y - f2·Y against (1 - f2)·Y, equal in exact
    // arithmetic but rounded differently.
    if (block)
    {
        const T centre = fused ? std::fma (-f2, Y[q], Y[q]) : Y[q] - f2 * Y[q];
        return madd (fused, sides, T (0.5), centre);
    }
    return madd (fused, sides, T (0.5), (T (1) - f2) * Y[q]);
}

template <typename T>
T polynomialModel (const std::vector<T>& c, T x, bool fused)
{
    // The highest power comes first in c and the constant last, and m must be at least 1. The
    // powers of x are built up by multiplication, so the roundings are not those of Horner's
    // scheme.
    const size_t m = c.size();
    T acc = c[m - 1], pw = x;
    for (size_t k = 1; k < m; ++k)
    {
        acc = madd (fused, pw, c[m - 1 - k], acc);
        // Raised after its use, so step k multiplies c[m - 1 - k] by x^k.
        pw = pw * x;
    }
    return acc;
}

//==============================================================================

class FilterKernels : public TierTest
{
protected:
    // Compares data and state with biquadModel for up to four sections, starting from a state that
    // is not zero so that its use on the very first sample is covered.
    template <typename T>
    void checkBiquad()
    {
        // stable sections: poles inside the unit circle
        const std::vector<T> coeffs { T (0.2), T (0.35), T (-0.15), T (1), T (-0.9), T (0.4),
                                      T (1.1), T (-0.7), T (0.3), T (1), T (0.5), T (0.25),
                                      T (0.9), T (0.1), T (0.05), T (1), T (-1.2), T (0.45),
                                      T (0.3), T (0.6), T (0.3), T (1), T (0.1), T (0.2) };
        for (unsigned sections = 0; sections <= 4; ++sections)
            for (unsigned n : { 0u, 1u, 7u, 64u, 257u })
            {
                auto data = finiteValues<T> (n, n + sections, -2, 2);
                std::vector<T> state { T (0.1), T (-0.2), T (0.3), T (0.05), T (-0.4), T (0.2), T (0.01), T (0.02) };
                // Copied before the kernel runs, because both data and state are overwritten in
                // place.
                auto wantData = data;
                auto wantState = state;
                biquadModel (wantData, coeffs, wantState, sections, tier().fused);
                if (n == 0)
                    wantState = state;

                kernels().vBiquadProcess (data.data(), n, coeffs.data(), state.data(), sections);
                for (unsigned i = 0; i < n; ++i)
                    ASSERT_TRUE (matches (tier(), data[i], wantData[i], T (4))) << typeName<T>() << " sections=" << sections << " n=" << n << " i=" << i;
                // All eight state values are compared whatever the number of sections, so the
                // state of sections not in use must stay as it was.
                for (unsigned i = 0; i < 8; ++i)
                    ASSERT_TRUE (matches (tier(), state[i], wantState[i], T (4))) << "state " << i << " sections=" << sections << " n=" << n;
            }
    }

    template <typename T>
    void checkConvolution()
    {
        // The lane count shapes the expected rounding, so N and P are chosen around it: below one
        // vector, exactly one, and several with a remainder.
        const unsigned W = tier().narrowLanes<T>();
        for (int stride : { 1, -1 })
            for (unsigned N : { 0u, 1u, W - 1, W, W + 1, 2 * W + 3, 3 * W })
                for (unsigned P = 0; P <= 2 * W + 3; ++P)
                    for (unsigned offset : { 0u, 1u })
                    {
                        // Output o reads a[o] to a[o + P - 1], so N + P values are enough for the
                        // last output.
                        const auto a = finiteValues<T> (N + P, 7 * N + P, -4, 4);
                        const auto h = finiteValues<T> (P, 3 * P + 1, -4, 4);
                        AlignedBuffer<T> bufA (N + P), bufF (P), bufC (N + 1);
                        const T* A = bufA.place (a, offset);
                        const T* F = bufF.place (h, 0);
                        // With stride -1 the kernel starts at the last tap and walks down. Without
                        // taps there is no last one, and the pointer stays at the start.
                        const T* filterStart = stride == 1 ? F : F + (P > 0 ? P - 1 : 0);
                        T* C = bufC.at (0);
                        // Marks the element behind the output; it must still be there after the
                        // call.
                        C[N] = T (99);

                        kernels().vConv (A, 1, filterStart, stride, C, 1, N, P);

                        // The model gets the taps in the order the kernel meets them, so tap p for
                        // stride -1 is h[P - 1 - p].
                        const auto want = firModel<T> ([&] (unsigned o, unsigned p) { return a[o + p]; },
                                                       [&] (unsigned p) { return stride == 1 ? h[p] : h[P - 1 - p]; },
                                                       N, P, W, tier().fused);
                        for (unsigned o = 0; o < N; ++o)
                            ASSERT_TRUE (matches (tier(), C[o], want[o], T (64))) << "vConv " << typeName<T>() << " stride=" << stride << " N=" << N << " P=" << P << " o=" << o;
                        ASSERT_EQ (C[N], T (99));
                    }
    }

    template <typename T>
    void checkDecimation()
    {
        // The lanes here are the wide ones, unlike those in checkConvolution.
        const unsigned W = tier().wideLanes<T>();
        for (int D : { 1, 2, 3 })
            for (unsigned N : { 0u, 1u, W - 1, W, 2 * W + 1 })
                for (unsigned P = 0; P <= 2 * W + 3; ++P)
                {
                    // The last output starts at (N - 1)·D and reads P values: N = 3, D = 2 and P =
                    // 4 need 8. N = 0 is set apart because N - 1 would wrap around.
                    const unsigned length = N == 0 ? 0 : (N - 1) * unsigned (D) + P;
                    const auto a1 = finiteValues<T> (length, 11 * N + P + unsigned (D), -4, 4);
                    // Another seed than for a1, so exchanged channels would show.
                    const auto a2 = finiteValues<T> (length, 13 * N + P + unsigned (D), -4, 4);
                    const auto f = finiteValues<T> (P, 5 * P + 2, -4, 4);
                    std::vector<T> C1 (N + 1, T (99)), C2 (N + 1, T (99));

                    kernels().vDownsample2 (a1.data(), a2.data(), D, f.data(), P, C1.data(), C2.data(), N);

                    for (int channel = 0; channel < 2; ++channel)
                    {
                        const auto& a = channel == 0 ? a1 : a2;
                        const auto& C = channel == 0 ? C1 : C2;
                        const auto want = firModel<T> ([&] (unsigned o, unsigned p) { return a[size_t (o) * unsigned (D) + p]; },
                                                       [&] (unsigned p) { return f[p]; }, N, P, W, tier().fused);
                        for (unsigned o = 0; o < N; ++o)
                            ASSERT_TRUE (matches (tier(), C[o], want[o], T (64))) << "vDownsample2 " << typeName<T>() << " D=" << D << " N=" << N << " P=" << P << " o=" << o;
                        ASSERT_EQ (C[N], T (99));
                    }

                    // The single-channel kernel is compared with the first channel, which the
                    // model has just confirmed, and not with the model again.
                    std::vector<T> C (N + 1, T (99));
                    kernels().vDownsample (a1.data(), D, f.data(), P, C.data(), N);
                    for (unsigned o = 0; o < N; ++o)
                        ASSERT_TRUE (sameResult (C[o], C1[o])) << "vDownsample equals the first channel of vDownsample2";
                }
    }

    template <typename T>
    void checkInterpolation()
    {
        // A block is four vectors, and it decides which form of the centre term an element gets.
        const unsigned block = 4 * tier().narrowLanes<T>();
        const auto Y = finiteValues<T> (64, 3, -3, 3);
        // Every count up to two blocks, then steps of 7, which still vary the length of the tail.
        // With 8 lanes the counts are 0 to 64, then 71, 78, 85 and 92.
        for (unsigned n = 0; n <= 3 * block + 1; n += (n < 2 * block ? 1 : 7))
            for (unsigned misaligned = 0; misaligned < 3; ++misaligned) // positions, table or output off
                for (bool inPlace : { false, true })
                {
                    // Starts below 1 to reach the positions held at the first parabola, and ends
                    // at 60 so that the right neighbour stays inside the 64 entries.
                    auto x = uniformValues<T> (n, n + 17 * misaligned, -1.5, 60.0);
                    // A NaN among valid positions must spoil its own output and no other.
                    if (n > 3)
                        x[2] = std::numeric_limits<T>::quiet_NaN();
                    AlignedBuffer<T> bufX (n), bufY (64), bufOut (n + 1);
                    T* X = bufX.place (x, misaligned == 0 ? 1 : 0);
                    const T* table = bufY.place (Y, misaligned == 1 ? 1 : 0);
                    T* out = inPlace ? X : bufOut.at (misaligned == 2 ? 1 : 0);

                    kernels().vInterpQuad (table, X, out, n);

                    // Elements from here on are the tail: n = 70 with a block of 32 gives 64.
                    const unsigned m = n - n % block;
                    for (unsigned i = 0; i < n; ++i)
                    {
                        const T want = interpolationModel (Y, x[i], i < m, tier().fused);
                        ASSERT_TRUE (matches (tier(), out[i], want, T (8))) << "vInterpQuad " << typeName<T>() << " n=" << n << " i=" << i << " x=" << x[i];
                    }
                }
    }

    template <typename T>
    void checkPolynomial()
    {
        // Counts run past three wide vectors, so full vectors and every remainder occur.
        const unsigned lanes = tier().wideLanes<T>();
        for (unsigned m : { 1u, 2u, 4u, 7u, 64u, 65u, 100u })
        {
            std::vector<T> c = uniformValues<T> (m, m, -1.0, 1.0);
            for (unsigned n = 0; n <= 3 * lanes + 1; ++n)
                for (unsigned offset : { 0u, 1u })
                    for (bool inPlace : { false, true })
                    {
                        const auto x = uniformValues<T> (n, n + m, -1.1, 1.1);
                        AlignedBuffer<T> bufX (n), bufOut (n + 1);
                        T* X = bufX.place (x, offset);
                        T* out = inPlace ? X : bufOut.at (0);
                        kernels().vPoly (X, c.data(), m, out, n);
                        // The last argument grows with m, as does the chain of roundings in the
                        // running sum and power. The model reads x and not X, which an in-place
                        // call has overwritten.
                        for (unsigned i = 0; i < n; ++i)
                            ASSERT_TRUE (matches (tier(), out[i], polynomialModel (c, x[i], tier().fused), T (m)))
                                << "vPoly " << typeName<T>() << " m=" << m << " n=" << n << " i=" << i;
                    }
        }
    }
};
} // namespace

TEST_P (FilterKernels, BiquadCascadeSampleBySample)
{
    checkBiquad<float>();
    checkBiquad<double>();
}

TEST_P (FilterKernels, BiquadEdgeCases)
{
    // a pass-through section keeps the signal and its state at 0
    std::vector<double> data { 1, -2, 3, 0.5 }, state { 0, 0 };
    // With b0 = 1 and the other terms 0, y equals x and both state updates give 0.
    const double pass[6] = { 1, 0, 0, 1, 0, 0 };
    kernels().vBiquadProcess (data.data(), 4, pass, state.data(), 1);
    EXPECT_EQ (data, (std::vector<double> { 1, -2, 3, 0.5 }));
    EXPECT_EQ (state, (std::vector<double> { 0, 0 }));

    // one pole: the impulse becomes the geometric series
    std::vector<float> impulse { 1, 0, 0, 0 }, s { 0, 0 };
    const float pole[6] = { 1, 0, 0, 1, -0.5f, 0 };
    // The first output is 1 and leaves 0.5 in the state, which becomes the next output and leaves
    // 0.25. All values are powers of two, so the comparison can be exact on every tier.
    kernels().vBiquadProcess (impulse.data(), 4, pole, s.data(), 1);
    EXPECT_EQ (impulse, (std::vector<float> { 1, 0.5f, 0.25f, 0.125f }));

    // one block equals two consecutive calls
    const double two[12] = { 0.2, 0.35, -0.15, 1, -0.9, 0.4, 1.1, -0.7, 0.3, 1, 0.5, 0.25 };
    const auto signal = finiteValues<double> (100, 9, -1, 1);
    auto whole = signal, split = signal;
    std::vector<double> s1 (4, 0.0), s2 (4, 0.0);
    kernels().vBiquadProcess (whole.data(), 100, two, s1.data(), 2);
    // The second call starts from the state the first one left in s2. Exact equality demands that
    // the rounding does not depend on where a signal is cut, here after 37 samples.
    kernels().vBiquadProcess (split.data(), 37, two, s2.data(), 2);
    kernels().vBiquadProcess (split.data() + 37, 63, two, s2.data(), 2);
    EXPECT_EQ (whole, split);
    EXPECT_EQ (s1, s2);

    // nothing happens with n = 0 or no section
    std::vector<double> untouched { 5, 6 }, st { 7, 8 };
    // Two calls in a row: no section must leave the samples alone, and no sample must leave the
    // state alone.
    kernels().vBiquadProcess (untouched.data(), 2, two, st.data(), 0);
    kernels().vBiquadProcess (untouched.data(), 0, two, st.data(), 2);
    EXPECT_EQ (untouched, (std::vector<double> { 5, 6 }));
    EXPECT_EQ (st, (std::vector<double> { 7, 8 }));
}

// Two cascades side by side give, bit for bit, what each gives alone on the
// same tier: up to six sections (two groups), blocks of every length class.
TEST_P (FilterKernels, BiquadPairEqualsEachCascadeAlone)
{
    const std::vector<double> coeffs0 { 0.2, 0.35, -0.15, 1, -0.9, 0.4, 1.1, -0.7, 0.3, 1, 0.5, 0.25,
                                        0.9, 0.1, 0.05, 1, -1.2, 0.45, 0.3, 0.6, 0.3, 1, 0.1, 0.2,
                                        0.5, -0.2, 0.1, 1, 0.3, 0.1, 1.2, 0.4, -0.3, 1, -0.6, 0.3 };
    std::vector<double> coeffs1 (coeffs0.rbegin(), coeffs0.rend()); // other values, a1 and a2 still stable
    // Overwrites slots 3 to 5, so only the numerators come from the reversal: section 0 gets 0.3,
    // -0.6 and 1, the last three values of coeffs0 backwards. Halving a1 and setting a2 to 0.3
    // keeps the poles inside the unit circle.
    for (unsigned j = 0; j < 6; ++j)
        coeffs1[6 * j + 3] = 1, coeffs1[6 * j + 4] = coeffs0[6 * j + 4] * 0.5, coeffs1[6 * j + 5] = 0.3;

    for (unsigned sections = 0; sections <= 6; ++sections)
        for (unsigned n : { 0u, 1u, 7u, 257u })
        {
            auto data0 = finiteValues<double> (n, n + sections, -2, 2);
            auto data1 = finiteValues<double> (n, 3 * n + sections + 1, -2, 2);
            // Room for six sections at two values each. The whole array is compared below, so the
            // state of unused sections must not change.
            auto state0 = finiteValues<double> (12, sections + 5, -3, 0);
            auto state1 = finiteValues<double> (12, sections + 9, -3, 0);
            auto want0 = data0, want1 = data1, wantState0 = state0, wantState1 = state1;
            // The expected values come from the single kernel on the same tier and not from the
            // model, which allows exact comparison.
            kernels().vBiquadProcess (want0.data(), n, coeffs0.data(), wantState0.data(), sections);
            kernels().vBiquadProcess (want1.data(), n, coeffs1.data(), wantState1.data(), sections);

            kernels().vBiquadProcessPair (data0.data(), data1.data(), n, coeffs0.data(), coeffs1.data(), state0.data(),
                                          state1.data(), sections);
            EXPECT_EQ (data0, want0) << "sections=" << sections << " n=" << n;
            EXPECT_EQ (data1, want1) << "sections=" << sections << " n=" << n;
            EXPECT_EQ (state0, wantState0) << "sections=" << sections << " n=" << n;
            EXPECT_EQ (state1, wantState1) << "sections=" << sections << " n=" << n;
        }
}

// Four cascades side by side give, bit for bit, what each gives alone on the
// same tier, on tiers of four lanes and of two alike.
TEST_P (FilterKernels, BiquadQuadEqualsEachCascadeAlone)
{
    const std::vector<double> base { 0.2, 0.35, -0.15, 1, -0.9, 0.4, 1.1, -0.7, 0.3, 1, 0.5, 0.25,
                                     0.9, 0.1, 0.05, 1, -1.2, 0.45, 0.3, 0.6, 0.3, 1, 0.1, 0.2,
                                     0.5, -0.2, 0.1, 1, 0.3, 0.1, 1.2, 0.4, -0.3, 1, -0.6, 0.3 };
    std::vector<double> coeffs[4];
    for (unsigned c = 0; c < 4; ++c)
    {
        coeffs[c] = base;
        // The factors are 1, 1.125, 1.25 and 1.375, so a kernel that mixes up the channels'
        // coefficients gives other results. Slots 3 to 5 stay as in base.
        for (unsigned j = 0; j < 6; ++j)
            for (unsigned b = 0; b < 3; ++b)
                coeffs[c][6 * j + b] *= 1.0 + 0.125 * c; // other numerators, the same stable poles
    }

    for (unsigned sections = 0; sections <= 6; ++sections)
        for (unsigned n : { 0u, 1u, 7u, 257u })
        {
            std::vector<double> data[4], state[4], want[4], wantState[4];
            for (unsigned c = 0; c < 4; ++c)
            {
                // The channel enters the seeds, so the four signals and states differ.
                data[c] = finiteValues<double> (n, n + sections + 11 * c, -2, 2);
                state[c] = finiteValues<double> (12, sections + 5 + 7 * c, -3, 0);
                want[c] = data[c];
                wantState[c] = state[c];
                kernels().vBiquadProcess (want[c].data(), n, coeffs[c].data(), wantState[c].data(), sections);
            }

            double* const dataPointers[4] = { data[0].data(), data[1].data(), data[2].data(), data[3].data() };
            const double* const coeffPointers[4] = { coeffs[0].data(), coeffs[1].data(), coeffs[2].data(),
                                                     coeffs[3].data() };
            double* const statePointers[4] = { state[0].data(), state[1].data(), state[2].data(), state[3].data() };
            kernels().vBiquadProcessQuad (dataPointers, n, coeffPointers, statePointers, sections);

            for (unsigned c = 0; c < 4; ++c)
            {
                EXPECT_EQ (data[c], want[c]) << "channel " << c << " sections=" << sections << " n=" << n;
                EXPECT_EQ (state[c], wantState[c]) << "channel " << c << " sections=" << sections << " n=" << n;
            }
        }
}

TEST_P (FilterKernels, ConvolutionInLanes)
{
    checkConvolution<float>();
    checkConvolution<double>();
}

TEST_P (FilterKernels, ConvolutionEdgeCases)
{
    const std::vector<double> a { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    std::vector<double> C (6, 5.0);
    // The 5.0 in C shows whether the zeros were really written.
    kernels().vConv (a.data(), 1, a.data(), 1, C.data(), 1, 6, 0);
    EXPECT_EQ (C, std::vector<double> (6, 0.0)) << "P = 0 writes zeros";

    // stride −1 from the last tap convolves
    const double h[3] = { 1, 10, 100 };
    // The first output is 1·100 + 2·10 + 3·1 = 123. All values are small integers, so the result
    // is exact with or without fusion.
    kernels().vConv (a.data(), 1, h + 2, -1, C.data(), 1, 6, 3);
    for (unsigned n = 0; n < 6; ++n)
        EXPECT_EQ (C[n], a[n] * 100 + a[n + 1] * 10 + a[n + 2]);

    // another stride steps through the filter for every tap
    const double spaced[5] = { 1, -1, 10, -1, 100 };
    kernels().vConv (a.data(), 1, spaced, 2, C.data(), 1, 6, 3);
    for (unsigned n = 0; n < 6; ++n)
        EXPECT_EQ (C[n], a[n] + a[n + 1] * 10 + a[n + 2] * 100);
}

TEST_P (FilterKernels, DecimationInLanes)
{
    checkDecimation<float>();
    checkDecimation<double>();
}

TEST_P (FilterKernels, DecimationEdgeCases)
{
    const std::vector<float> a { 1, -2, 3.5f, 4, 5 };
    std::vector<float> C (5, 9.0f);
    const float gain = 0.5f;
    // One tap with D = 1 is a plain gain.
    kernels().vDownsample (a.data(), 1, &gain, 1, C.data(), 5);
    EXPECT_EQ (C, (std::vector<float> { 0.5f, -1, 1.75f, 2, 2.5f }));
    // No taps: the earlier results in C must be replaced by zeros.
    kernels().vDownsample (a.data(), 2, &gain, 0, C.data(), 3);
    EXPECT_EQ (C[0], 0.0f);
    EXPECT_EQ (C[2], 0.0f);
}

TEST_P (FilterKernels, QuadraticInterpolationByBlockAndTail)
{
    checkInterpolation<float>();
    checkInterpolation<double>();
}

TEST_P (FilterKernels, QuadraticInterpolationEdgeCases)
{
    const std::vector<double> Y { 2, -1, 4, 0.5, 8, 3 };
    std::vector<double> X { 0, 1, 2, 3, 4, 1.5, std::numeric_limits<double>::quiet_NaN() };
    std::vector<double> out (X.size());
    kernels().vInterpQuad (Y.data(), X.data(), out.data(), unsigned (X.size()));
    // Position 0 uses the parabola around index 1 with f = -1: the factor of Y[0] is 2, halved to
    // 1, and the other two vanish.
    EXPECT_EQ (out[0], Y[0]);
    // At whole positions f is 0, which leaves the centre value. Position 4 is the last one
    // possible, as it reads Y[5], the end of the table.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ (out[size_t (i)], Y[size_t (i)]);
    // Halfway between 1 and 2 the weights are -1/8, 6/8 and 3/8, here (12 - 6 - 2) / 8 = 0.5.
    EXPECT_NEAR (out[5], (3 * Y[2] + 6 * Y[1] - Y[0]) / 8, 1e-15);
    EXPECT_TRUE (std::isnan (out[6]));
}

TEST_P (FilterKernels, PolynomialFromTheConstantTermUp)
{
    checkPolynomial<float>();
    checkPolynomial<double>();
}

TEST_P (FilterKernels, PolynomialEdgeCases)
{
    const std::vector<double> x { 1.5, -2, 3 };
    std::vector<double> out (3, 7.0);

    const double constant = 4.25;
    kernels().vPoly (static_cast<const double*> (nullptr), &constant, 1, out.data(), 3);
    EXPECT_EQ (out, std::vector<double> (3, 4.25)) << "m = 1 reads no x";

    // The highest power comes first, so this is x² and not the constant 1.
    const double square[3] = { 1, 0, 0 };
    kernels().vPoly (x.data(), square, 3, out.data(), 3);
    EXPECT_EQ (out, (std::vector<double> { 2.25, 4, 9 }));

    // m = 0 writes zeros and reads no coefficient
    kernels().vPoly (x.data(), static_cast<const double*> (nullptr), 0, out.data(), 3);
    EXPECT_EQ (out, std::vector<double> (3, 0.0));

    std::vector<float> nothing { 1, 2 };
    const float c[2] = { 1, 1 };
    // Output and input are the same array, and a count of 0 must leave it alone.
    kernels().vPoly (nothing.data(), c, 2, nothing.data(), 0);
    EXPECT_EQ (nothing, (std::vector<float> { 1, 2 }));
}

TEST_P (FilterKernels, PolynomialBeyondSixtyFourCoefficients)
{
    // 200 coefficients of 2^-k: the sum of (x/2)^k, evaluated with no fixed working area
    std::vector<double> c (200);
    // Stored from the back, since the constant term is the last coefficient.
    for (size_t k = 0; k < c.size(); ++k)
        c[c.size() - 1 - k] = std::ldexp (1.0, -int (k));
    const std::vector<double> x (21, 1.0);
    std::vector<double> out (21);
    kernels().vPoly (x.data(), c.data(), 200, out.data(), 21);
    // With x = 1 the sum is 2 - 2^-199, which is 2 in double precision. Coefficients dropped from
    // the high end, for example all beyond 64, would change it by far less than the tolerance; a
    // wrong low one would show.
    for (double v : out)
        EXPECT_NEAR (v, 2.0, 1e-12);
}

template <typename T>
void checkRampCubic (const LYRSIMD& simd)
{
    // An easing glide's cubic from -3 to 9 over 2400 steps, taken up part way
    // (-2.94 rising to -2.05 over the longest block); unbounded, bounded on
    // either side and on both, the bounds cutting into the block.
    const T start = T (101) / T (2400), increment = T (1) / T (2400);
    // The constant comes first here, the reverse of vPoly: -3 + 36u² - 24u³, which is -3 at u = 0
    // and 9 at u = 1.
    const T c[4] = { T (-3), T (0), T (36), T (-24) };
    const T inf = std::numeric_limits<T>::infinity();
    const T bounds[][2] = { { -inf, inf }, { T (-2.5), inf }, { -inf, T (-2.2) }, { T (-2.5), T (-2.2) } };
    for (const auto& bound : bounds)
        for (unsigned n : { 0u, 1u, 7u, 31u, 32u, 33u, 256u, 301u })
        {
            const T lo = bound[0], hi = bound[1];
            std::vector<T> out (n + 1, T (7));
            simd.vRampCubic (start, increment, c, lo, hi, out.data(), n);
            for (unsigned k = 0; k < n; ++k)
            {
                // Computed from k each time and not by adding the increment repeatedly, so that
                // rounding errors do not pile up along the block.
                const T u = start + T (k) * increment;
                // Each product is rounded before it is added, also on tiers that fuse elsewhere.
                // The comparison below is exact, so a fused step in the kernel could fail it.
                T power = u, sum = power * c[1] + c[0];
                power = power * u;
                sum = power * c[2] + sum;
                power = power * u;
                sum = power * c[3] + sum;
                // The lower bound is applied first and the upper one second; an infinite bound
                // never takes effect.
                sum = sum < lo ? lo : sum;
                sum = sum > hi ? hi : sum;
                ASSERT_EQ (out[k], sum) << "vRampCubic " << typeName<T>() << " n=" << n << " k=" << k << " lo=" << lo
                                        << " hi=" << hi;
            }
            // The 7 behind the block lies outside the range of the curve, so a stray write would
            // be seen.
            EXPECT_EQ (out[n], T (7)) << "n=" << n << " writes past its end";
        }
}

TEST_P (FilterKernels, RampCubicIsTheUnfusedScalarFormula)
{
    checkRampCubic<float> (kernels());
    checkRampCubic<double> (kernels());
}

INSTANTIATE_TEST_SUITE_P (Tiers, FilterKernels, ::testing::ValuesIn (vectorTiers), tierTestName);
