// Filter designs checked by what they do: the magnitude and phase of each
// type at chosen frequencies, at two sample rates, against the textbook
// response, plus the structural rules of the cascades.

#include "dsp/blocks/BiquadDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace
{
using cd = std::complex<double>;
constexpr double pi = std::numbers::pi;

// Evaluates the cascade on the unit circle by multiplying the transfer functions of the first
// count sections. Count zero leaves the empty product 1, which reads as 0 dB. The index is
// unchecked, so count must not exceed the vector's size.
cd response (const std::vector<BiquadSection>& sections, unsigned count, double f, double fs)
{
    // This is z to the power -1 for frequency f: 1 at DC and -1 at half the sample rate, so both
    // ends of the band can be probed with the same formula.
    const cd z1 = std::polar (1.0, -2.0 * pi * f / fs);
    const cd z2 = z1 * z1;
    cd h = 1.0;
    for (unsigned i = 0; i < count; ++i)
    {
        const auto& s = sections[i];
        // Dividing by the full denominator, a0 included, keeps the result right whether or not a
        // section is normalised to a0 = 1.
        h *= (s.b0 + s.b1 * z1 + s.b2 * z2) / (s.a0 + s.a1 * z1 + s.a2 * z2);
    }
    return h;
}

double gainDb (const std::vector<BiquadSection>& s, unsigned count, double f, double fs)
{
    // Amplitude decibels: a magnitude of 0.5 gives -6.02. An exact zero would give minus infinity,
    // so the notch is checked on the linear magnitude instead.
    return 20.0 * std::log10 (std::abs (response (s, count, f, fs)));
}

// Runs the designer once on construction and keeps its sections, count and sample rate together,
// so that a later probe cannot use a rate other than the one designed for.
struct Design
{
    // The designer fills existing elements and does not grow the vector, so the room has to be
    // there beforehand. Eight is ample: the longest cascade built through this struct, order 5,
    // takes three.
    std::vector<BiquadSection> sections = std::vector<BiquadSection> (8);
    unsigned count = 0;
    double fs = 0;

    Design (unsigned type, double sampleRate, double f, double g, double q, double order, bool invert = false)
        : fs (sampleRate)
    {
        // The argument order differs from this constructor's: invert and the rate come before
        // frequency, gain, q and order. The sections already have their eight elements here,
        // because member initialisers run before the body.
        count = designBiquadSections (sections, type, invert, fs, f, g, q, order);
    }
    double dbAt (double f) const { return gainDb (sections, count, f, fs); }
    cd at (double f) const { return response (sections, count, f, fs); }
};
}

TEST (BiquadDesign, MagnitudesAtCharacteristicFrequencies)
{
    struct Case
    {
        const char* what;
        unsigned type;
        double f, g, q, order;
        double probe; // frequency as a fraction of f (0 = DC)
        double expectDb;
        double tolerance;
    };
    // The expected levels follow from the analogue prototypes. Half power is 10 log10(0.5) =
    // -3.0103 dB; two such Butterworth sections in a row give -6.0206. A second-order high-pass a
    // decade below its corner passes about 0.1 squared = 0.01, which is -40 dB. Tolerances are
    // tight where the value should be exact, such as DC, and wider elsewhere.
    const Case cases[] = {
        { "Butterworth LP 2: -3 dB at fc", butterworthLowPass, 1000, 0, 0.707, 2, 1.0, -3.0103, 0.01 },
        { "Butterworth LP 4: -3 dB at fc", butterworthLowPass, 1000, 0, 0.707, 4, 1.0, -3.0103, 0.01 },
        { "Butterworth LP 3 (odd): -3 dB at fc", butterworthLowPass, 1000, 0, 0.707, 3, 1.0, -3.0103, 0.01 },
        { "Butterworth LP: unity at DC", butterworthLowPass, 1000, 0, 0.707, 4, 0.0, 0.0, 1e-9 },
        { "Butterworth HP 2: -3 dB at fc", butterworthHighPass, 1000, 0, 0.707, 2, 1.0, -3.0103, 0.01 },
        { "Butterworth HP 5: -3 dB at fc", butterworthHighPass, 2000, 0, 0.707, 5, 1.0, -3.0103, 0.01 },
        { "Butterworth HP: 12 dB/oct per order 2 well below", butterworthHighPass, 1000, 0, 0.707, 2, 0.1, -40.0, 0.1 },
        { "Linkwitz-Riley LP 4: -6 dB at fc", linkwitzRileyLowPass, 500, 0, 0.707, 4, 1.0, -6.0206, 0.02 },
        { "Linkwitz-Riley HP 4: -6 dB at fc", linkwitzRileyHighPass, 500, 0, 0.707, 4, 1.0, -6.0206, 0.02 },
        { "Linkwitz-Riley LP 2: -6 dB at fc", linkwitzRileyLowPass, 800, 0, 0.707, 2, 1.0, -6.0206, 0.01 },
        { "low shelf +6 dB at DC", lowShelf, 200, 6, 1.0, 0, 0.0, 6.0, 1e-6 },
        { "low shelf +6 dB: half the gain at f", lowShelf, 200, 6, 1.0, 0, 1.0, 3.0, 0.05 },
        { "high shelf -9 dB near Nyquist", highShelf, 3000, -9, 1.0, 0, 7.999, -9.0, 0.01 },
        { "peaking +4 dB at f", peaking, 1000, 4, 2.0, 0, 1.0, 4.0, 1e-6 },
        { "peaking: unity far away", peaking, 1000, 4, 2.0, 0, 0.0, 0.0, 1e-6 },
        { "band-pass scaled by G at f", bandPass, 1000, 6, 1.0, 0, 1.0, 6.0, 1e-6 },
        { "first-order all-pass: unity", firstOrderAllPass, 700, 0, 1.0, 0, 3.0, 0.0, 1e-9 },
        { "gain", gain, 0, -12, 1.0, 0, 0.0, -12.0, 1e-9 },
        { "low-pass: unity at DC", lowPass, 1000, 0, 0.707, 0, 0.0, 0.0, 1e-9 },
        { "low-pass q: gain q at f", lowPass, 1000, 0, 2.0, 0, 1.0, 20 * std::log10 (2.0), 0.01 },
        { "high-pass q: gain q at f", highPass, 1000, 0, 2.0, 0, 1.0, 20 * std::log10 (2.0), 0.01 },
    };

    // The expectations carry no sample rate: a design has to meet the same level at the same
    // frequency whichever rate it is made for.
    for (double fs : { 44100.0, 96000.0 })
        for (const auto& c : cases)
        {
            const Design d (c.type, fs, c.f, c.g, c.q, c.order);
            // Without this check an empty cascade would pass every unity case, since its response
            // is 1. As an ASSERT it ends the whole test at the first design that yields nothing.
            ASSERT_GT (d.count, 0u) << c.what;
            EXPECT_NEAR (d.dbAt (c.probe * c.f), c.expectDb, c.tolerance) << c.what << " at " << fs;
        }
}

// Works on the complex response because decibels would lose the phase and cannot express the
// notch's zero. Near DC the all-pass sits at -1, where the angle may come out as plus or minus pi,
// hence the absolute value there.
TEST (BiquadDesign, NotchAndAllPassPhase)
{
    const Design notchFilter (BiquadType::notch, 48000, 1000, 0, 1.0, 0);
    EXPECT_LT (std::abs (notchFilter.at (1000)), 1e-9);

    const Design ap (firstOrderAllPass, 48000, 1000, 0, 1.0, 0);
    // -1 at DC, +1 at Nyquist, a quarter turn between at f
    EXPECT_NEAR (std::abs (std::arg (ap.at (1e-3))), pi, 1e-3);
    EXPECT_NEAR (std::arg (ap.at (1000)), pi / 2, 5e-3); // unwarped design: close to, not at, f
    EXPECT_NEAR (std::arg (ap.at (24000)), 0.0, 1e-3);
}

// A Butterworth cascade takes one section per pair of orders, plus one for an odd remainder: order
// 5 gives 2 + 1 = 3, order 1 gives 1, and order 0 gives none.
TEST (BiquadDesign, SectionCountsAndStructure)
{
    EXPECT_EQ (Design (butterworthLowPass, 48000, 1000, 0, 1, 4).count, 2u);
    EXPECT_EQ (Design (butterworthLowPass, 48000, 1000, 0, 1, 5).count, 3u);
    EXPECT_EQ (Design (butterworthLowPass, 48000, 1000, 0, 1, 1).count, 1u);
    EXPECT_EQ (Design (butterworthLowPass, 48000, 1000, 0, 1, 0).count, 0u);

    // Linkwitz-Riley order 4 is the order-2 Butterworth section written twice.
    const Design lr (linkwitzRileyLowPass, 48000, 1000, 0, 1, 4);
    // Sections are compared exactly, not within a tolerance, so both types must arrive at
    // identical coefficients.
    const Design bw (butterworthLowPass, 48000, 1000, 0, 1, 2);
    ASSERT_EQ (lr.count, 2u);
    EXPECT_EQ (lr.sections[0], bw.sections[0]);
    EXPECT_EQ (lr.sections[1], bw.sections[0]);

    // Order 2 is one plain low-pass section with q 0.5.
    const Design lr2 (linkwitzRileyHighPass, 48000, 1000, 3, 0.9, 2);
    // The Linkwitz-Riley design above was given a gain of 3 and a q of 0.9, yet must equal this
    // one made with 0 and 0.5, so neither argument may influence it.
    const Design hp (highPass, 48000, 1000, 0, 0.5, 0);
    ASSERT_EQ (lr2.count, 1u);
    EXPECT_EQ (lr2.sections[0], hp.sections[0]);
}

TEST (BiquadDesign, FrequencyClampAndNeutralCases)
{
    const Design above (butterworthLowPass, 48000, 30000, 0, 1, 2);
    // The upper limit is 0.495 of the rate, here 23760 Hz. The 30000 Hz request lies above the
    // 24000 Hz Nyquist frequency and must land on this very design.
    const Design atLimit (butterworthLowPass, 48000, 0.495 * 48000, 0, 1, 2);
    EXPECT_EQ (above.sections[0], atLimit.sections[0]);

    // A shelf of 0 dB has to be exactly the default section, whereas the peaking filter below only
    // needs a numerator equal to its denominator, which cancels to unity.
    EXPECT_EQ (Design (lowShelf, 48000, 100, 0, 1, 0).sections[0], BiquadSection {});
    EXPECT_EQ (Design (highShelf, 48000, 100, 0, 1, 0).sections[0], BiquadSection {});
    // The element is copied by value, because the temporary Design and its vector are gone at the
    // end of this statement; a reference would dangle.
    const auto peak = Design (peaking, 48000, 100, 0, 1, 0).sections[0];
    EXPECT_EQ (peak.b0, peak.a0);
    EXPECT_EQ (peak.b1, peak.a1);
    EXPECT_EQ (peak.b2, peak.a2);

    // The fives are a marker that makes a write visible. Invert is set in the call below, so a
    // sign flip applied despite the zero count would show up as well.
    std::vector<BiquadSection> untouched (2, BiquadSection { 5, 5, 5, 5, 5, 5 });
    EXPECT_EQ (designBiquadSections (untouched, 13, true, 48000, 100, 0, 1, 2), 0u);
    EXPECT_EQ (untouched[0], (BiquadSection { 5, 5, 5, 5, 5, 5 }));
}

// Only the numerator may change sign. That turns the response by half a cycle and keeps its
// magnitude, while negating the denominator too would cancel the effect.
TEST (BiquadDesign, InvertNegatesTheFirstSectionsNumerator)
{
    const Design plain (lowPass, 48000, 1000, 0, 0.7, 0);
    const Design inverted (lowPass, 48000, 1000, 0, 0.7, 0, true);
    EXPECT_EQ (inverted.sections[0].b0, -plain.sections[0].b0);
    EXPECT_EQ (inverted.sections[0].b2, -plain.sections[0].b2);
    EXPECT_EQ (inverted.sections[0].a1, plain.sections[0].a1);
}

TEST (BiquadDesign, NeverWritesPastTheCallersRoom)
{
    std::vector<BiquadSection> one (1);
    // Order 8 would need four sections, but the vector holds one. The return value is the number
    // written, not the number wanted, so callers can use it as a loop bound.
    EXPECT_EQ (designBiquadSections (one, linkwitzRileyLowPass, false, 48000, 1000, 0, 1, 8), 1u);
    EXPECT_EQ (one.size(), 1u);
}
