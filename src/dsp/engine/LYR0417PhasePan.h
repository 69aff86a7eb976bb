#pragma once

#include "dsp/blocks/LYRBiquad.h"
#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/engine/LYR0417Block.h"
#include "dsp/engine/LYR0417ParameterList.h"

#include <cstdint>

/** Phase pan, the fourth panning method of the panner engine: gives the two
    channels different frequency-dependent phase shifts, as a head does.

    Each channel runs through a fourth-order all-pass (two sections of two
    first-order all-passes each, bilinear without pre-warping) whose four break
    frequencies f1 .. f4 follow fixed curves of the source angle
    a = master pan x signed amount x 90 degrees (x 2 with `PhasePanMult` 2x):
    the left filter at a, the right one at -a. At a = 0 both filters are
    pass-through. Every section has gain +1 at DC and at Nyquist; a section
    whose lower frequency falls below 0.01 Hz becomes a negated single
    all-pass.

    The filtered signal is crossfaded against the dry one (dry weight 1 while
    the amount is 0 or the method is off, 0 otherwise; 50 ms per swing). The dry
    signal runs L samples late (`dryLookahead`: per channel the last L samples
    of the previous block followed by the current one, L =
    LYR0417Sizes::lookahead, part of the engine's latency); the filtered one
    is not delayed.

    While the pan or the amount moves, the filters are redesigned once per
    update interval of S samples (sub-blocks counted from the start of each
    block), at the angle of the sub-block's last sample, and their coefficient
    crossfades last S - 1 samples. A design that arrives while a crossfade still
    counts as running (up to the end of the sub-block after the one it started
    in) waits for the next sub-block.

    process() runs block steps 14 to 16: capture the block into the look-ahead,
    make the output (the filters and the mix run on the block in place), shift
    the look-ahead.

    Thread: process on the audio thread; no allocation. */
class LYR0417PhasePan
{
public:
    LYR0417PhasePan (const LYRAudioBase::Config& config, unsigned int numParameters);

    /** Block steps 14 to 16, on block.work. */
    void process (const LYR0417Block& block);

    /** Engine reset: the look-ahead becomes silence. Filters and their
        coefficients are reset by the engine's registry. */
    void clearHistory();

    //==============================================================================
    /** The amount factor of a `PhasePanMult` value: 1 for 0, 2 for 1
        (truncated), 0 for any other value. */
    static double multiplierFactor (float value);

    /** Writes the two sections {b0, b1, b2, a1, a2} of the all-pass for angle
        a (degrees) at rate fs into coefficients[0 .. 9]. */
    static void designAllPass (double angle, double fs, double* coefficients);

    //==============================================================================
    /** L: samples the dry signal runs late. */
    int32_t getLookahead() const { return lookahead; }

    /** S: samples per filter update while the pan or the amount glides. */
    uint32_t getPhaseInterval() const { return phaseInterval; }

    const LYRBiquad<double>& getFilterLeft() const { return phaseFilterLeft; }
    const LYRBiquad<double>& getFilterRight() const { return phaseFilterRight; }
    const LYREasingFloat<double>& getAmount() const { return phaseAmount; }
    const LYREasingFloat<double>& getDryMix() const { return phaseDryMix; }

private:
    void captureBlock (const LYR0417Block& block);
    void updateTargets (const LYR0417Block& block);
    bool takesDynamicPath (const LYR0417Block& block) const;
    void processDynamic (const LYR0417Block& block);
    void processStatic (const LYR0417Block& block);
    /** Raises both filters' change for the design at angle. The design itself
        is made only when a filter can take it: while both crossfade, the
        next request replaces it first. */
    void requestDesign (double angle);
    void makePendingDesign();
    void designFilters (double angle);
    /** Both channels' all-passes side by side over start .. start + length,
        then each mixed with its dry look-ahead. */
    void filterAndMix (const LYR0417Block& block, unsigned int start, unsigned int length);
    void shiftLookahead (unsigned int n);

    uint32_t phaseInterval;
    LYR0417ParameterList phaseParams;
    LYRBiquad<double> phaseFilterLeft;
    LYRBiquad<double> phaseFilterRight;
    LYREasingFloat<double> phaseDryMix;
    LYREasingFloat<double> phaseAmount;
    LYRChannelArray<double> dryLookahead; ///< 2 channels of N + 16 samples
    int32_t lookahead;
    double sampleRate;
    double updateCrossfadeStep; ///< the filters' crossfade step while the design follows the pan: 1 / (S - 1)
    double pendingAngle = 0.0;
    bool designPending = false;
};
