#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/engine/LYR0417Block.h"
#include "dsp/engine/LYR0417ParameterList.h"
#include "dsp/engine/LYRBiquadM.h"

/** Spectral pan, the third panning method of the panner engine: models the
    shadow of a head by weighting, per channel, everything above a 900 Hz
    first-order low band with a gain looked up from the channel's own source
    position (up to +6.8 dB facing the source, down to -27.1 dB on the far
    side, unity when centred).

    Current state: the stage passes the block through unchanged, which is what
    the method does at amount 0 (both weights exactly 1). The targets
    (`spectralParams`), the filter design and the weighting are still to come;
    their members are built and sized here.

    Thread: process on the audio thread; no allocation. */
class LYR0417SpectralPan
{
public:
    LYR0417SpectralPan (const LYRAudioBase::Config& config, unsigned int numChannels, unsigned int numParameters);

    /** Block step 13, on block.work. */
    void process (const LYR0417Block& block);

    const LYRBiquadM<double>& getFilters() const { return spectralFilters; }

private:
    LYR0417ParameterList spectralParams;
    LYRBiquadM<double> spectralFilters; ///< one one-section low band per channel, coefficient glide on
    LYRChannelArray<double> spectralFiltered;
    LYREasingFloat<double> spectralAmount;
    LYRChannelArray<double> spectralWeights;
};
