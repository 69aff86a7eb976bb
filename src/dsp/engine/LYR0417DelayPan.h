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
    round a head (a positive delay delays channel 0, a negative one channel 1).

    It owns the engine's signal history, `delayRing`: two channels of
    R = D + N + 4 samples that every block is written into (block step 11)
    before the stage reads its output from it (step 12). The read origin lies
    3 samples before the newest block, room for the six-point interpolator of
    the gliding path, so the signal always leaves this stage 3 samples late:
    part of the engine's latency.

    Current state: the stage runs its static path at the whole-sample delay it
    holds (`staticDelay`, 0), which is also what the method does at amount 0.
    The targets (`delayParams`), the path choice and the interpolating path
    are still to come; their members are built and sized here.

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
    /** D: the largest delay in samples (maxDelay; minDelay is -D). */
    double getMaxDelay() const { return maxDelay; }
    double getMinDelay() const { return minDelay; }
    const LYRDelayBuffer<double>& getHistory() const { return *delayRing; }

private:
    void writeHistory (const LYR0417Block& block);
    unsigned int readOrigin() const;
    void readStatic (const LYR0417Block& block, int32_t delay);

    LYR0417ParameterList delayParams;
    LYREasingFloat<double> delayAmount;
    LYREasingFloat<double> delayFraction;
    LYREasingFloat<double> delayMultiplier;
    LYRArray<double> delayScratch;
    LYRArray<double> delayTimes;
    LYRChannelArray<double> delayReadPositions;
    double minDelay = 0.0;
    double maxDelay = 0.0;
    bool staticDelayValid = false;
    int32_t staticDelay = 0;
    std::unique_ptr<LYRDelayBuffer<double>> delayRing;
};
