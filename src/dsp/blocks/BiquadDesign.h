#pragma once

#include <vector>

/** One second-order section with unnormalised coefficients:
    H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2). */
struct BiquadSection
{
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;

    bool operator== (const BiquadSection&) const = default;
};

/** Filter types of designBiquadSections. */
enum BiquadType : unsigned
{
    butterworthLowPass = 0, ///< order n: floor(n/2) sections, plus a first-order one when n is odd
    butterworthHighPass = 1,
    linkwitzRileyLowPass = 2, ///< order 2: one low-pass section with q 0.5; else a Butterworth of half the order, twice
    linkwitzRileyHighPass = 3,
    lowShelf = 4,
    highShelf = 5,
    peaking = 6,
    bandPass = 7, ///< scaled by the gain
    firstOrderAllPass = 8,
    gain = 9,
    lowPass = 10,
    highPass = 11,
    notch = 12
};

/** Designs a cascade into the existing elements of sections (never resizing
    it) and returns the number of sections written; type 13 and above write
    nothing. The low-pass, high-pass (Butterworth, Linkwitz-Riley), shelf and
    peaking types clamp the frequency to 0.495·fs.

    @param fs      sample rate in Hz
    @param f       frequency in Hz
    @param gainDb  gain in dB (shelves, peaking, band-pass, gain; Butterworth damping)
    @param q       quality, or the shelf slope
    @param order   order of the Butterworth and Linkwitz-Riley types (truncated)
    @param invert  negates b0, b1, b2 of the first section afterwards

    Sections beyond sections.size() are not written: the count returned is
    then what fitted. */
unsigned designBiquadSections (std::vector<BiquadSection>& sections, unsigned type, bool invert, double fs,
                               double f, double gainDb, double q, double order);
