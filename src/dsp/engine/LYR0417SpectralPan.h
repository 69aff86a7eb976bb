#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/engine/LYR0417Block.h"
#include "dsp/engine/LYR0417ParameterList.h"
#include "dsp/blocks/LYRBiquadM.h"
#include "vector/LYRArray.h"

/** Spectral pan, the third panning method of the panner engine: models the
    shadow of a head. Each channel is split into a low band (a first-order
    low-pass at 900 Hz) and the rest (the signal minus the low band), and the
    rest is weighted by a gain that depends on where the source sits as seen
    from that channel:

        out = low band + w x (signal - low band)

    so the stage is unity at DC and has the gain w at Nyquist. w comes from a
    201-entry table over the channel's source position -1 .. +1 (read with
    linear interpolation at 100 x position + 100): 0.0443 (-27.1 dB) with the
    source fully on the other side, 1 when centred, 2.189 (+6.8 dB) facing it.
    The right channel sees the source at v = master pan x signed amount, the
    left one at -v.

    The filters change only when a spectral-pan parameter changes (low band
    while the amount's target is not 0, pass-through otherwise), crossfading
    over 150 ms; they run on every block. The weights are computed per sample
    while the amount or, with a non-zero amount, the master pan moves, and
    once per block otherwise.

    Thread: process on the audio thread; no allocation. */
class LYR0417SpectralPan
{
public:
    LYR0417SpectralPan (const LYRAudioBase::Config& config, unsigned int numChannels, unsigned int numParameters);

    /** Block step 13, on block.work. The filters run on every block; with
        both weights exactly 1 the block leaves unchanged. */
    void process (const LYR0417Block& block);

    //==============================================================================
    /** Entries of the weight table. */
    static constexpr unsigned int tableLength = 201;

    /** The weight table, w[0] (position -1) .. w[200] (position +1); strictly
        increasing, w[100] exactly 1. */
    static const double* weightTable();

    /** The weight at a source position, the table read with linear
        interpolation at 100 x position + 100, clamped to its ends. */
    static double weightAt (double position);

    /** Corner of the low band, in Hz. */
    static constexpr double crossoverHz = 900.0;

    const LYRBiquadM<double>& getFilters() const { return spectralFilters; }
    const LYREasingFloat<double>& getAmount() const { return spectralAmount; }

private:
    void updateTargets (const LYR0417Block& block);
    void designFilters (bool lowBand);
    void filterBlock (const LYR0417Block& block);
    bool needsPerSampleWeights (const LYR0417Block& block) const;
    void weightPerSample (const LYR0417Block& block);
    void weightStatic (const LYR0417Block& block);

    LYR0417ParameterList spectralParams;
    LYRBiquadM<double> spectralFilters; ///< one one-section low band per channel, coefficient glide on
    LYRChannelArray<double> spectralFiltered;
    LYREasingFloat<double> spectralAmount;
    LYRArray<double> spectralPositions; ///< v per sample while the amount is not exactly 1
    double sampleRate;
};
