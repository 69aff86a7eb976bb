#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/engine/LYR0417DelayPan.h"
#include "dsp/engine/LYR0417LevelPan.h"
#include "dsp/engine/LYR0417PhasePan.h"
#include "dsp/engine/LYR0417SpectralPan.h"
#include "dsp/engine/LYR0417StereoStage.h"
#include "dsp/framework/LYRAbstractDSP.h"
#include "vector/LYRArray.h"

/** The product's panner engine: turns a block of float samples into a block
    of float samples, working in double precision, through a fixed chain of
    stages. One block (process), in this order:

    | step  | stage                                                   | where               |
    |-------|---------------------------------------------------------|---------------------|
    | 1     | float input into `work` (a mono input feeds both sides) | here                |
    | 2     | glide time -> master pan's maximum step                 | here                |
    | 3     | master pan target, advance, per-sample positions        | here                |
    | 4-9   | trims and polarity, width, left/right flip              | LYR0417StereoStage  |
    | 10    | level pan                                               | LYR0417LevelPan     |
    | 11-12 | history write, delay pan                                | LYR0417DelayPan     |
    | 13    | spectral pan                                            | LYR0417SpectralPan  |
    | 14-16 | dry look-ahead and phase pan                            | LYR0417PhasePan     |
    | 17    | `work` into the float output                            | here                |
    | 18    | output block to meter stream (4, 0)                     | here                |
    | 19    | clear the master pan's `changed` flag                   | here                |

    Every stage gets the block through a LYR0417Block: `work`, n, the
    parameter records, and the master pan with its per-sample positions. The
    master pan's `changed` flag stays raised through all stages of the block in
    which it took a new target; each panning method decides from it (and from
    its own amount) whether it needs per-sample work.

    The engine never reads power, input gain or output gain (parameters 0, 26,
    27): the DSP host handles them around it.

    Latency: L + 3 samples (LYR0417Sizes): 3 from the delay pan's
    interpolation look-ahead, L from the phase pan's dry look-ahead. With the
    default settings the output is the input delayed by exactly that (and
    scaled by the compensated -3 dB law's centre gain, 1 + 2e-8).

    Channels: C = max(input, output channels, 2). The host builds it for
    mono-in/stereo-out or stereo-in/stereo-out. The stages work on channels 0
    and 1.

    Threads: built, reset and destroyed outside the audio callback (the
    processor's preparation); process on the audio thread, where it allocates,
    locks and throws nothing. The meter hand-off is its only exchange with
    another thread.

    @see LYRAbstractDSP for the per-block protocol. */
class LYR0417DSP : public LYRAbstractDSP
{
public:
    /** The meter id the output blocks go to (stream index 0). */
    static constexpr int meterSlot = 4;
    static constexpr unsigned int numMeterSlots = 5;

    /** Builds the engine for config (factor: oversampling, 0 = none). All
        buffers are allocated here; a failed allocation throws std::bad_alloc.
        Every smoothed value starts armed to take its first target at once, so
        the first block sounds at the parameters' values without a glide.
        Throws std::invalid_argument for a configuration the base refuses. */
    LYR0417DSP (const HostConfig& config, unsigned int factor);
    ~LYR0417DSP() override;

    /** Processes n samples (1 .. processing block size) from input to output
        (float channel arrays; the output may be the input's memory). The
        side-chain is not read. Audio thread; no allocation, no throw.
        A longer n is outside the contract: the first block-size samples are
        processed and the rest of the output is silenced. */
    void process (const LYRChannelArray<float>& input, LYRChannelArray<float>& output,
                  const LYRChannelArray<float>* sidechain, unsigned int n, bool sidechainActive) override;

    /** Clears the delay history and the dry look-ahead, then resets every
        smoothed value and filter: a running glide or coefficient crossfade
        ends at its target, and each takes its next target at once. Resets
        the level pan's settings fade too (the next block takes the mode, law
        and compensation at once, at full level, as a new engine's first block
        does). So the engine sounds from the next block on as a new engine
        given the same values. The filter coefficients stay. Outside the
        audio callback. */
    void reset() override;

    //==============================================================================
    /** C: the channels of the engine's working buffers. */
    unsigned int getNumChannels() const { return numChannels; }

    const LYREasingFloat<double>& getMasterPan() const { return masterPan; }
    const LYR0417StereoStage& getStereoStage() const { return stereoStage; }
    const LYR0417LevelPan& getLevelPan() const { return levelPan; }
    const LYR0417DelayPan& getDelayPan() const { return delayPan; }
    const LYR0417SpectralPan& getSpectralPan() const { return spectralPan; }
    const LYR0417PhasePan& getPhasePan() const { return phasePan; }

private:
    void processBlock (const LYRChannelArray<float>& input, LYRChannelArray<float>& output, unsigned int n);
    void updateGlideTime();
    void updateMasterPan (unsigned int n);

    unsigned int numChannels;
    LYRChannelArray<double> work;
    LYRArray<double> masterPositions;
    // While the master pan rests, masterPositions holds its clipped value
    // over restingCount samples (0: it holds no resting value).
    double restingPosition = 0.0;
    unsigned int restingCount = 0;
    LYREasingFloat<double> masterPan;
    LYR0417StereoStage stereoStage;
    LYR0417LevelPan levelPan;
    LYR0417DelayPan delayPan;
    LYR0417SpectralPan spectralPan;
    LYR0417PhasePan phasePan;
};
