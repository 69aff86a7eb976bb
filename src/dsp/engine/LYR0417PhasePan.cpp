/*
 * Gives the two channels opposite, angle-dependent phase shifts and blends the result with a
 * delayed dry copy. Each block is first stored behind the last dry samples, changed parameters
 * then set new targets, the filters and the mix run in place on block.work, and the dry tail moves
 * to the front for the next block. While pan or amount moves, the block is split into intervals
 * that each request a filter design; otherwise it is filtered in one stretch. Both paths end in
 * filterAndMix, which also makes a design that had to wait, so a late request survives the end of
 * the movement.
 */
#include "dsp/engine/LYR0417PhasePan.h"

#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/buffers/LYRAllocatedChannels.h"
#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr unsigned int lookaheadChannels = 2;
constexpr unsigned int filterSections = 2;
constexpr unsigned int coefficientsPerSection = 5;
constexpr double dryMixGlidePerSecond = 20.0; // 50 ms from filtered to dry
constexpr double degreesPerUnit = 90.0;
constexpr double twoPi = 6.283185307179586;
constexpr double absentBelowHz = 0.01;

LYRAudioBase::Config oneChannel (LYRAudioBase::Config config)
{
    config.numChannels = 1;
    return config;
}

/** A two-exponential curve of the angle in degrees: g e^(k a) + h e^(l a). */
struct BreakCurve
{
    double g, k, h, l;

    double at (double angle) const { return g * std::exp (k * angle) + h * std::exp (l * angle); }
};

// Break frequencies in Hz: f1 .. f4 of the source angle.
constexpr BreakCurve breakCurves[4] = {
    { 45.4015973226435, -0.00529196851684759, -6.92842397926151, 0.00515704151466791 },
    { 305.938809942955, -0.00529718840150787, -0.827082300965094, 0.00740043447658395 },
    { 2048.53078275491, -0.00527063595555952, 15.7857459403904, -0.0137940069751989 },
    { 16261.4119447209, -0.00639063868184977, 314.983157175378, -0.0352867258812725 },
};

/** One section from two first-order all-passes at p and q Hz (each
    ((1 - 2c) + (1 + 2c) z^-1) / ((1 + 2c) + (1 - 2c) z^-1), c = fs / (2 pi f),
    no pre-warping), as {b0, b1, b2, a1, a2}. A frequency below 0.01 Hz is
    absent: one left gives the negated single all-pass, none the identity. */
void designSection (double p, double q, double fs, double* section)
{
    // The curves can fall to zero or below. At 180 degrees, reached with a pan of 1 and an amount
    // of 2, the first curve gives about -0.016 Hz, so p counts as absent.
    const bool hasP = p >= absentBelowHz;
    const bool hasQ = q >= absentBelowHz;
    // A frequency of zero gives an infinite constant here, but the branches below read a constant
    // only when its frequency is present.
    const double cp = fs / (twoPi * p);
    const double cq = fs / (twoPi * q);

    if (hasP && hasQ)
    {
        // Dividing by h makes the denominator's leading term 1. The numerator is the denominator
        // reversed, which keeps the magnitude at 1 at every frequency. With p = q = fs / pi both
        // constants are 0.5, so h is 4, a1 and a2 are 0, and the section is a plain two-sample
        // delay.
        const double h = (1.0 + 2.0 * cp) * (1.0 + 2.0 * cq);
        const double a1 = (2.0 - 8.0 * cp * cq) / h;
        const double a2 = (1.0 - 2.0 * cp) * (1.0 - 2.0 * cq) / h;
        const double coefficients[coefficientsPerSection] = { a2, a1, 1.0, a1, a2 };
        std::copy (coefficients, coefficients + coefficientsPerSection, section);
    }
    else if (hasP || hasQ)
    {
        const double c = hasP ? cp : cq;
        // As a break frequency nears zero its all-pass tends to a factor of -1, so negating the
        // remaining one avoids a sign jump when the other drops out. With c = 0.5 the result is an
        // inverted one-sample delay.
        const double coefficients[coefficientsPerSection] = { (2.0 * c - 1.0) / (2.0 * c + 1.0), -1.0, 0.0,
                                                              (1.0 - 2.0 * c) / (2.0 * c + 1.0), 0.0 };
        std::copy (coefficients, coefficients + coefficientsPerSection, section);
    }
    else
    {
        // Two dropped all-passes contribute -1 x -1 = +1, hence unity without a sign change.
        const double identity[coefficientsPerSection] = { 1.0, 0.0, 0.0, 0.0, 0.0 };
        std::copy (identity, identity + coefficientsPerSection, section);
    }
}

void makePassThrough (LYRBiquad<double>& filter)
{
    // Coefficients lie in groups of five with b0 first, so indices 0, 5 and so on become 1 and the
    // rest 0.
    for (unsigned int i = 0; i < filter.coefficients.size(); ++i)
        filter.coefficients[i] = i % coefficientsPerSection == 0 ? 1.0 : 0.0;
    filter.numSections = 0;
    filter.coefficientsChanged = true;
}

void designFilter (LYRBiquad<double>& filter, double angle, double fs)
{
    LYR0417PhasePan::designAllPass (angle, fs, filter.coefficients.data());
    filter.numSections = filterSections;
    filter.coefficientsChanged = true;
}

/** filtered becomes w x dry + (1 - w) x filtered with a constant w: left as
    it is at 0, a plain copy of dry at 1. */
void mixConstantInPlace (const double* dry, double w, double* filtered, unsigned int n)
{
    if (w == 0.0)
        return;
    if (w == 1.0)
        std::copy (dry, dry + n, filtered);
    else
        for (unsigned int k = 0; k < n; ++k)
            filtered[k] = filtered[k] + w * (dry[k] - filtered[k]);
}
}

// Members are initialised in declaration order: phaseInterval comes first, which lets
// updateCrossfadeStep read it at the end. With S = 512 the step is 1/511.
LYR0417PhasePan::LYR0417PhasePan (const LYRAudioBase::Config& config, unsigned int numParameters)
    : phaseInterval (LYR0417Sizes::phaseInterval (config.sampleRate)),
      phaseParams ({ LYR0417Param::PhasePanOnOff, LYR0417Param::PhasePanAmt, LYR0417Param::PhasePanFlip,
                     LYR0417Param::PhasePanMult },
                   numParameters),
      phaseFilterLeft (oneChannel (config), filterSections, true),
      phaseFilterRight (oneChannel (config), filterSections, true),
      phaseDryMix (config),
      phaseAmount (config),
      dryLookahead (LYRAllocatedChannels<double> (lookaheadChannels,
                                                  (unsigned int) config.blockSize + LYR0417Sizes::maxLookahead)),
      lookahead (LYR0417Sizes::lookahead (config.sampleRate)),
      sampleRate (config.sampleRate),
      // A crossfade to a new design ends within one interval; an interval of
      // one sample takes every design at once.
      updateCrossfadeStep (phaseInterval > 1 ? 1.0 / (double) (phaseInterval - 1)
                                             : std::numeric_limits<double>::infinity())
{
    phaseDryMix.range = 1.0;
    // At 48 kHz this is 20 / 48000 per sample, so a full swing takes 2400 samples.
    phaseDryMix.maximumStep = dryMixGlidePerSecond / config.sampleRate;
    phaseAmount.range = 1.0;
    phaseAmount.maximumStep = LYR0417Sizes::gainGlidePerSecond / config.sampleRate;
}

// Samples left in the front part would otherwise be heard as dry signal at the start of the next
// block.
void LYR0417PhasePan::clearHistory()
{
    for (unsigned int c = 0; c < lookaheadChannels; ++c)
        std::fill_n (dryLookahead[c], dryLookahead.getNumSamples(), 0.0);
}

//==============================================================================
double LYR0417PhasePan::multiplierFactor (float value)
{
    // The range test precedes the cast because converting NaN or a float beyond int's range is
    // undefined. Truncation is towards zero: -0.5 gives factor 1 and 1.9 gives factor 2.
    if (! (value > -1.0f && value < 2.0f)) // NaN included
        return 0.0;
    return (int) value == 0 ? 1.0 : 2.0;
}

void LYR0417PhasePan::designAllPass (double angle, double fs, double* coefficients)
{
    // Opposite angles move the breaks in opposite directions: f1 is about 69 Hz at -90 degrees, 38
    // Hz at 0 and 17 Hz at +90, which is what sets the two channels' phases apart.
    const double f1 = breakCurves[0].at (angle);
    const double f2 = breakCurves[1].at (angle);
    const double f3 = breakCurves[2].at (angle);
    const double f4 = breakCurves[3].at (angle);
    designSection (f1, f2, fs, coefficients);
    designSection (f3, f4, fs, coefficients + coefficientsPerSection);
}

//==============================================================================
void LYR0417PhasePan::process (const LYR0417Block& block)
{
    // clang-format off
    captureBlock (block);                                                        // 14

    // Targets are set before the path is chosen, so the choice sees the amount's new state in the
    // same block.
    if (phaseParams.isChanged (block.parameters))                                // 15
        updateTargets (block);
    if (takesDynamicPath (block))
        processDynamic (block);
    else
        processStatic (block);

    shiftLookahead (block.numSamples);                                           // 16
    // clang-format on
}

void LYR0417PhasePan::captureBlock (const LYR0417Block& block)
{
    // The block behind the L samples kept from the last one; the filters then
    // run on the block itself.
    const unsigned int n = block.numSamples;
    // The buffer has room for blockSize plus maxLookahead samples, so n must not exceed the
    // configured block size.
    for (unsigned int c = 0; c < lookaheadChannels; ++c)
        std::copy (block.work[c], block.work[c] + n, dryLookahead[c] + lookahead);
}

void LYR0417PhasePan::updateTargets (const LYR0417Block& block)
{
    using namespace LYR0417Param;

    if (! block.isOn (PhasePanOnOff))
    {
        phaseAmount.setTarget (0.0, 0.25);
        phaseDryMix.setTarget (1.0, 0.25);
        return;
    }

    const double percent = block.isOn (PhasePanFlip) ? -block.value (PhasePanAmt) : block.value (PhasePanAmt);
    // An amount of 50 with flip on and the 2x setting gives -50 x 0.01 x 2 = -1. An unknown
    // multiplier value gives 0, which turns the output dry below.
    const double amount = percent * 0.01 * multiplierFactor (block.value (PhasePanMult));
    phaseAmount.setTarget (amount, 0.25);
    // The comparison also holds for the negative zero that flipping an amount of 0 produces.
    phaseDryMix.setTarget (amount == 0.0 ? 1.0 : 0.0, 0.25);
}

bool LYR0417PhasePan::takesDynamicPath (const LYR0417Block& block) const
{
    // processDynamic clears the changed flag, so a new amount gets at least one design request
    // even if no easing is running.
    if (phaseAmount.isEasing() || phaseAmount.changed)
        return true;
    // With the amount at 0 the angle stays 0 wherever the pan goes, so pan movement alone needs no
    // redesign.
    return block.masterPanMoves() && phaseAmount.getOutput() != 0.0;
}

void LYR0417PhasePan::processDynamic (const LYR0417Block& block)
{
    const unsigned int n = block.numSamples;
    // The amount advances once over the whole block and is indexed by block position. The dry mix
    // advances per interval instead, so its buffer starts at the interval's first sample, as
    // filterAndMix expects.
    phaseAmount.advance (n);
    const double* amounts = phaseAmount.getBuffer();

    for (unsigned int start = 0; start < n; start += phaseInterval)
    {
        // A block of 1000 samples with S = 512 gives lengths 512 and 488, designed at samples 511
        // and 999.
        const unsigned int length = std::min (phaseInterval, n - start);
        const unsigned int last = start + length - 1;

        // A pan of 0.5 and an amount of 0.8 give 0.5 x 0.8 x 90 = 36 degrees.
        requestDesign (block.masterPositions[last] * amounts[last] * degreesPerUnit);
        phaseDryMix.advance (length);

        phaseFilterLeft.setCrossfadeMaximumStep (updateCrossfadeStep);
        phaseFilterRight.setCrossfadeMaximumStep (updateCrossfadeStep);
        filterAndMix (block, start, length);
    }

    phaseAmount.changed = false;
}

void LYR0417PhasePan::processStatic (const LYR0417Block& block)
{
    const unsigned int n = block.numSamples;
    phaseAmount.refreshOutput();
    // The dry mix may still be gliding after the amount has settled, so it advances here too, over
    // the whole block in one stretch.
    phaseDryMix.advance (n);

    filterAndMix (block, 0, n);
}

void LYR0417PhasePan::requestDesign (double angle)
{
    pendingAngle = angle;
    designPending = true;
    phaseFilterLeft.coefficientsChanged = true;
    phaseFilterRight.coefficientsChanged = true;
}

void LYR0417PhasePan::makePendingDesign()
{
    // Crossfading filters take no change; a later request may still replace it.
    if (! designPending || (phaseFilterLeft.isCrossfading() && phaseFilterRight.isCrossfading()))
        return;
    designFilters (pendingAngle);
    designPending = false;
}

void LYR0417PhasePan::designFilters (double angle)
{
    // The curves do not give an identity at angle 0 (f1 is still about 38 Hz there), so this case
    // needs its own branch to leave the signal's phase alone.
    if (angle == 0.0)
    {
        makePassThrough (phaseFilterLeft);
        makePassThrough (phaseFilterRight);
        return;
    }
    designFilter (phaseFilterLeft, angle, sampleRate);
    designFilter (phaseFilterRight, -angle, sampleRate);
}

void LYR0417PhasePan::filterAndMix (const LYR0417Block& block, unsigned int start, unsigned int length)
{
    // phaseDryMix has just been advanced over exactly these samples.
    makePendingDesign();
    LYRBiquad<double>::processPair (phaseFilterLeft, block.work[0] + start, phaseFilterRight, block.work[1] + start,
                                    length);

    // Each channel mixed in place: the filtered samples become the output.
    for (unsigned int channel = 0; channel < lookaheadChannels; ++channel)
    {
        // Block sample k was stored at index L + k, so reading from start without adding L yields
        // the dry signal L samples late. With L = 2, the first output sample uses the
        // second-to-last sample of the previous block.
        const double* dry = dryLookahead[channel] + start;
        double* filtered = block.work[channel] + start;

        if (phaseDryMix.isEasing())
            vLYR_tier().vCrossfade (dry, filtered, phaseDryMix.getBuffer(), filtered, length);
        else
            mixConstantInPlace (dry, phaseDryMix.getOutput(), filtered, length);
    }
}

// When n is smaller than L the ranges overlap; the front-to-back copy still works because the
// destination lies before the source.
void LYR0417PhasePan::shiftLookahead (unsigned int n)
{
    // Keep samples n .. n + L - 1 at the start for the next block.
    for (unsigned int c = 0; c < lookaheadChannels; ++c)
        std::copy (dryLookahead[c] + n, dryLookahead[c] + n + lookahead, dryLookahead[c]);
}
