// The cascaded biquad filter objects: construction, coefficients and their
// effect on the state, filtering by block and by sample, copying and
// assignment, and counts beyond the capacity.

#include "vector/LYRBiquadCascade.h"

#include "kernels/KernelTestSupport.h"

using namespace vLYR_biquad;

namespace
{
/** b0, b1, b2, a1, a2 per section: stable sections. */
const double twoSections[10] = { 0.2, 0.35, -0.15, -0.9, 0.4, 1.1, -0.7, 0.3, 0.5, 0.25 };
const double threeSections[15] = { 0.2, 0.35, -0.15, -0.9, 0.4, 1.1, -0.7, 0.3, 0.5, 0.25, 0.9, 0.1, 0.05, -1.2, 0.45 };

template <typename T>
std::vector<T> signal (unsigned n)
{
    return kerneltest::finiteValues<T> (n, n, -2, 1);
}

template <typename T>
std::vector<T> stateOf (const Biquad<T>& f)
{
    return std::vector<T> (f.mDelays.begin(), f.mDelays.end());
}

template <typename T>
std::vector<T> coefficientsOf (const Biquad<T>& f)
{
    return std::vector<T> (f.mCoefficients.begin(), f.mCoefficients.end());
}

/** Runs a filter over a block so that its state is not zero. */
template <typename T>
void warmUp (Biquad<T>& f)
{
    auto x = signal<T> (50);
    f.process (x.data(), 50);
}
} // namespace

TEST (BiquadCascade, NewFilterIsAPassThroughWithoutActiveSections)
{
    Vectorized<double> f (3);
    EXPECT_EQ (f.mMaxSections, 3u);
    EXPECT_EQ (f.mNumSections, 0u);
    EXPECT_EQ (f.getDelayLength(), 0u);
    EXPECT_EQ (f.getMaxDelayLength(), 6u);
    EXPECT_EQ (coefficientsOf (f), (std::vector<double> { 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0 }));

    auto x = signal<double> (9);
    const auto before = x;
    f.process (x.data(), 9);
    f.processSample (&x[0]);
    EXPECT_EQ (x, before);

    std::vector<double> delays (6, 7.0);
    f.getDelays (delays.data());
    EXPECT_EQ (delays, std::vector<double> (6, 0.0));

    Biquad<float> empty;
    EXPECT_EQ (empty.mMaxSections, 0u);
    EXPECT_TRUE (empty.mCoefficients.empty());
    EXPECT_TRUE (empty.mDelays.empty());
}

TEST (BiquadCascade, SetCoefficientsStoresTheKernelLayout)
{
    Biquad<float> f (3);
    f.setCoefficients (2, twoSections);
    EXPECT_EQ (f.mNumSections, 2u);
    const std::vector<float> want { 0.2f, 0.35f, -0.15f, 1, -0.9f, 0.4f, 1.1f, -0.7f, 0.3f, 1, 0.5f, 0.25f, 1, 0, 0, 1, 0, 0 };
    EXPECT_EQ (coefficientsOf (f), want);
}

TEST (BiquadCascade, SectionCountChangesZeroTheUnusedState)
{
    Vectorized<double> f (3);
    f.setCoefficients (3, threeSections);
    warmUp (f);
    const auto running = stateOf (f);
    for (double v : running)
        EXPECT_NE (v, 0.0);

    f.setCoefficients (3, threeSections); // same count: state kept
    EXPECT_EQ (stateOf (f), running);

    f.setCoefficients (1, threeSections); // fewer: sections 1 and 2 at rest
    EXPECT_EQ (stateOf (f), (std::vector<double> { running[0], running[1], 0, 0, 0, 0 }));

    warmUp (f);
    f.setCoefficients (3, threeSections); // back up: they start from zero
    auto s = stateOf (f);
    EXPECT_EQ (s[2], 0.0);
    EXPECT_EQ (s[5], 0.0);

    f.setCoefficients (0, nullptr); // none: all state zero, nothing read
    EXPECT_EQ (stateOf (f), std::vector<double> (6, 0.0));
    EXPECT_EQ (f.mNumSections, 0u);
}

TEST (BiquadCascade, ImpulseThroughOnePoleIsAGeometricSeries)
{
    const double onePole[5] = { 1, 0, 0, -0.5, 0 };
    Vectorized<double> f (1);
    f.setCoefficients (1, onePole);
    std::vector<double> x { 1, 0, 0, 0, 0 };
    f.process (x.data(), 5);
    EXPECT_EQ (x, (std::vector<double> { 1, 0.5, 0.25, 0.125, 0.0625 }));
}

TEST (BiquadCascade, OneBlockEqualsTwoCallsAndSampleBySample)
{
    const auto input = signal<float> (200);
    Vectorized<float> whole (2), split (2);
    Scalar<float> bySample (2);
    for (Biquad<float>* f : std::initializer_list<Biquad<float>*> { &whole, &split, &bySample })
        f->setCoefficients (2, twoSections);

    auto a = input, b = input, c = input;
    whole.process (a.data(), 200);
    split.process (b.data(), 77);
    split.process (b.data() + 77, 123);
    EXPECT_EQ (a, b);
    EXPECT_EQ (stateOf (whole), stateOf (split));

    // the per-sample loop never fuses: equal to the block on a tier that does not
    const std::unique_ptr<LYRSIMD> unfused (GetSIMDFor (7, false));
    std::vector<float> d = input;
    std::vector<float> state (4, 0.0f);
    unfused->vBiquadProcess (d.data(), 200, bySample.mCoefficients.data(), state.data(), 2);
    for (auto& v : c)
        bySample.processSample (&v);
    EXPECT_EQ (c, d);
    EXPECT_EQ (stateOf (bySample), state);
}

TEST (BiquadCascade, CopyAndAssignment)
{
    Vectorized<double> source (4);
    source.setCoefficients (3, threeSections);
    warmUp (source);

    Vectorized<double> copy (source);
    EXPECT_EQ (copy.mMaxSections, 4u);
    EXPECT_EQ (copy.mNumSections, 3u);
    EXPECT_EQ (coefficientsOf (copy), coefficientsOf (source));
    auto want = stateOf (source);
    want[6] = want[7] = 0.0;
    EXPECT_EQ (stateOf (copy), want);

    // to a smaller capacity: takes the source's capacity, active state, zeros elsewhere
    Vectorized<double> small (2);
    small = source;
    EXPECT_EQ (small.mMaxSections, 4u);
    EXPECT_EQ (small.mNumSections, 3u);
    EXPECT_EQ (coefficientsOf (small), coefficientsOf (source));
    EXPECT_EQ (stateOf (small), want);

    // between equal capacities the state past the source's active sections stays
    Vectorized<double> target (4);
    target.setCoefficients (4, (std::vector<double> (20, 0.1)).data());
    warmUp (target);
    const auto targetState = stateOf (target);
    const double* const buffer = target.mDelays.data();
    target = source;
    EXPECT_EQ (target.mDelays.data(), buffer) << "no allocation between equal capacities";
    auto mixed = stateOf (source);
    mixed[6] = targetState[6];
    mixed[7] = targetState[7];
    EXPECT_EQ (stateOf (target), mixed);

    target = target;
    EXPECT_EQ (stateOf (target), mixed) << "self-assignment changes nothing";
}

TEST (BiquadCascade, CopyDelays)
{
    Vectorized<float> a (3), b (3);
    a.setCoefficients (2, twoSections);
    warmUp (a);
    b.setCoefficients (3, threeSections);
    warmUp (b);

    b.copyDelays (a);
    auto want = stateOf (a);
    want[4] = want[5] = 0.0f;
    EXPECT_EQ (stateOf (b), want);

    Vectorized<float> idle (3);
    b.copyDelays (idle);
    EXPECT_EQ (stateOf (b), std::vector<float> (6, 0.0f)) << "from a filter with no active section";

    b.clear();
    EXPECT_EQ (stateOf (b), std::vector<float> (6, 0.0f));
}

TEST (BiquadCascade, CountsBeyondTheCapacityAreClamped)
{
    // more sections than the capacity: only the capacity is used
    Vectorized<double> f (2);
    f.setCoefficients (3, threeSections);
    EXPECT_EQ (f.mNumSections, 2u);
    EXPECT_EQ (f.mCoefficients.size(), 12u);
    EXPECT_EQ (f.mCoefficients[6], 1.1);
    warmUp (f);

    // copying the state of a larger filter takes what fits
    Vectorized<double> large (4);
    large.setCoefficients (3, threeSections);
    warmUp (large);
    Vectorized<double> g (2);
    g.setCoefficients (2, twoSections);
    g.copyDelays (large);
    const auto largeState = stateOf (large);
    EXPECT_EQ (stateOf (g), std::vector<double> (largeState.begin(), largeState.begin() + 4));

    // a larger idle filter leaves the state zero
    Vectorized<double> idle (5);
    g.copyDelays (idle);
    EXPECT_EQ (stateOf (g), std::vector<double> (4, 0.0));

    // a capacity whose coefficient count does not fit 32 bits is refused
    EXPECT_THROW (Vectorized<float> (0x40000000u), std::bad_alloc);
}

TEST (BiquadCascade, FreeFunctions)
{
    const std::vector<double> src { 1, 2, 3 };
    std::vector<double> dst (4, 9.0);
    vLYR_vCopy (src.data(), dst.data(), 3);
    EXPECT_EQ (dst, (std::vector<double> { 1, 2, 3, 9 }));
    vLYR_vClr (dst.data(), 2);
    EXPECT_EQ (dst, (std::vector<double> { 0, 0, 3, 9 }));
    EXPECT_FALSE (std::signbit (dst[0]));

    std::vector<float> x { 1, 0, 0 }, state { 0, 0 };
    const float pole[6] = { 1, 0, 0, 1, -0.5f, 0 };
    vLYR_vBiquadProcess (x.data(), 3, pole, state.data(), 0);
    EXPECT_EQ (x, (std::vector<float> { 1, 0, 0 }));
    vLYR_vBiquadProcess (x.data(), 3, pole, state.data(), 1);
    EXPECT_EQ (x, (std::vector<float> { 1, 0.5f, 0.25f }));
}
