#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/framework/LYRAbstractDSP.h"

#include <span>

/** What the stages of one panner-engine block share: the block being
    processed, its length, the parameter records handed over for it and the
    master pan of this block.

    The engine builds one per block after it has advanced the master pan, and
    hands it to its stages in block order (see LYR0417DSP). Stages read
    parameter records only through it, and only at their own start.

    Switches count as on when their value is exactly 1; choices are compared
    with exact float values. */
struct LYR0417Block
{
    /** The block being processed: C channels (at least 2) of N samples, the
        first n used; channels 0 and 1 are the stereo pair every stage works on. */
    LYRChannelArray<double>& work;

    /** n: samples in this block, 1 .. N. */
    unsigned int numSamples;

    /** The parameter records, by parameter index (LYR0417Param). */
    std::span<const LYRAbstractDSP::ParameterState> parameters;

    /** The master pan, -1..1, already advanced over this block. Its `changed`
        flag stays raised for the whole block (the engine clears it last). */
    const LYREasingFloat<double>& masterPan;

    /** The master pan's per-sample position in this block, clipped to -1..1. */
    const double* masterPositions;

    //==============================================================================
    float value (unsigned int index) const { return parameters[index].value; }
    bool changed (unsigned int index) const { return parameters[index].changed; }
    bool isOn (unsigned int index) const { return parameters[index].value == 1.0f; }

    /** The master pan glides or took a new target in this block. */
    bool masterPanMoves() const { return masterPan.isEasing() || masterPan.changed; }
};
