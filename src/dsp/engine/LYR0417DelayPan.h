#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/buffers/LYRDelayBuffer.h"
#include "dsp/engine/LYR0417Block.h"
#include "dsp/engine/LYR0417ParameterList.h"
#include "vector/LYRArray.h"

#include <cstdint>
#include <memory>

/** Delay pan, the second panning method of the panner engine: delays the
    channel on the far side of the source by the time sound needs to travel
    round a head.

    For a source angle theta = master pan x signed amount x pi/2 the delay is
    d = (theta + sin theta) x fs x a/c x m samples, with a/c = 0.0875 m /
    344 m/s and the factor m of `DelayPanMult` (1x .. 32x); it is clipped to
    -D .. D. A positive delay (source to the right) delays channel 0, a
    negative one channel 1.

    It owns the engine's signal history, `delayRing`: two channels of
    R = D + N + 4 samples that every block is written into (block step 11)
    before the stage reads its output from it (step 12). The read origin lies
    3 samples before the newest block, room for the six-point interpolator of
    the gliding path, so the signal always leaves this stage 3 samples late:
    part of the engine's latency.

    Two paths:
    - static, while nothing that sets the delay moves: the whole-sample delay
      round(d) (halves away from zero), computed once and kept in
      `staticDelay`; two block copies out of the history;
    - dynamic, while the amount, the factor or the correcting fraction glides
      (or the master pan moves with a non-zero amount): a delay per sample,
      read with a 6-point, 5th-order interpolator (a channel whose delay stays
      0 over the block is copied: the interpolator gives the stored samples
      there). The fraction glides to
      round(d) - d of the targets whenever a delay-pan parameter changes, so
      those glides end exactly on the static path's whole delay.

    Thread: process on the audio thread; no allocation. */
class LYR0417DelayPan
{
public:
    LYR0417DelayPan (const LYRAudioBase::Config& config, unsigned int numChannels, unsigned int numParameters);

    /** Block steps 11 and 12: writes channels 0 and 1 of block.work into the
        history, then reads them back delayed into block.work. */
    void process (const LYR0417Block& block);

    /** Engine reset: the history becomes silence (and stays full). The whole
        delay and its validity are kept. */
    void clearHistory();

    //==============================================================================
    /** The delay in samples (before rounding and clipping) for a master pan
        position, a signed amount, a factor and a sample rate. */
    static double headDelay (double position, double amount, double multiplier, double fs);

    /** The factor of a `DelayPanMult` value: 1, 2, 4, 8, 16, 32 for 0 .. 5
        (truncated), 0 for any other value. */
    static double multiplierFactor (float value);

    //==============================================================================
    /** D: the largest delay in samples (maxDelay; minDelay is -D). */
    double getMaxDelay() const { return maxDelay; }
    double getMinDelay() const { return minDelay; }
    const LYRDelayBuffer<double>& getHistory() const { return *delayRing; }

    /** The whole-sample delay of the static path and whether it is up to date. */
    int32_t getStaticDelay() const { return staticDelay; }
    bool isStaticDelayValid() const { return staticDelayValid; }

    const LYREasingFloat<double>& getAmount() const { return delayAmount; }
    const LYREasingFloat<double>& getFraction() const { return delayFraction; }
    const LYREasingFloat<double>& getMultiplier() const { return delayMultiplier; }

private:
    void writeHistory (const LYR0417Block& block);
    void updateTargets (const LYR0417Block& block);
    bool takesStaticPath (const LYR0417Block& block) const;

    void processStatic (const LYR0417Block& block);
    void processDynamic (const LYR0417Block& block);
    void computeDelays (const LYR0417Block& block);
    void readInterpolated (const LYR0417Block& block);

    unsigned int readOrigin() const;
    void readStatic (const LYR0417Block& block, int32_t delay);

    LYR0417ParameterList delayParams;
    LYREasingFloat<double> delayAmount;
    LYREasingFloat<double> delayFraction;
    LYREasingFloat<double> delayMultiplier;
    LYRArray<double> delayScratch;
    LYRArray<double> delayTimes;
    LYRChannelArray<double> delayReadPositions;
    bool channelDelayed[2] = { true, true }; ///< per channel: some delay in this dynamic block is not 0
    double minDelay = 0.0;
    double maxDelay = 0.0;
    bool staticDelayValid = false;
    int32_t staticDelay = 0;
    std::unique_ptr<LYRDelayBuffer<double>> delayRing;
    double sampleRate;
};
