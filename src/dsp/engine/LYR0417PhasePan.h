#pragma once

#include "dsp/blocks/LYRBiquad.h"
#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/engine/LYR0417Block.h"
#include "dsp/engine/LYR0417ParameterList.h"

#include <cstdint>

/** Phase pan, the fourth panning method of the panner engine: gives the two
    channels different frequency-dependent phase shifts with a fourth-order
    all-pass per channel, crossfaded against the dry signal.

    It owns the dry look-ahead, `dryLookahead`: per channel the last L samples
    of the previous block followed by the current one, so reading it from its
    start gives the dry signal L samples late (L = LYR0417Sizes::lookahead,
    part of the engine's latency).

    process() runs block steps 14 to 16: capture the block into the look-ahead
    and into `phaseInput`, make the output, shift the look-ahead.

    Current state: the output is the dry signal L samples late, which is what
    the method does at amount 0 (dry weight 1). The targets (`phaseParams`),
    the filter design per update interval S and the dry/filtered crossfade are
    still to come; their members are built and sized here.

    Thread: process on the audio thread; no allocation. */
class LYR0417PhasePan
{
public:
    LYR0417PhasePan (const LYRAudioBase::Config& config, unsigned int numChannels, unsigned int numParameters);

    /** Block steps 14 to 16, on block.work. */
    void process (const LYR0417Block& block);

    /** Engine reset: the look-ahead becomes silence. Filters and their
        coefficients are reset by the engine's registry. */
    void clearHistory();

    //==============================================================================
    /** L: samples the dry signal runs late. */
    int32_t getLookahead() const { return lookahead; }

    /** S: samples per filter update while the pan or the amount glides. */
    uint32_t getPhaseInterval() const { return phaseInterval; }

private:
    void captureBlock (const LYR0417Block& block);
    void writeDryOutput (const LYR0417Block& block);
    void shiftLookahead (unsigned int n);

    uint32_t phaseInterval;
    LYR0417ParameterList phaseParams;
    LYRBiquad<double> phaseFilterLeft;
    LYRBiquad<double> phaseFilterRight;
    LYREasingFloat<double> phaseDryMix;
    LYREasingFloat<double> phaseAmount;
    LYRChannelArray<double> phaseInput;
    LYRChannelArray<double> dryLookahead; ///< 2 channels of N + 16 samples
    int32_t lookahead;
};
