#include "dsp/engine/LYR0417DelayPan.h"

#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/buffers/LYRAllocatedChannels.h"
#include "dsp/blocks/LYRSmoothedGain.h"
#include "vector/LYRTierChoice.h"
#include "vector/functions/LYRFreeFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned int historyChannels = 2;
constexpr unsigned int historyMargin = 4;
constexpr double halfPi = 1.5707963267948966;
constexpr double quarterTurnPlusSine = 2.5707963267948966; // pi/2 + sin(pi/2)
constexpr double largestFactor = 32.0;

/** Ring length R = D + N + 4. The farthest interpolation point of the largest
    reachable delay (a quarter turn at 32x plus half a sample of fraction) must
    stay inside the history; at a few uncommon rates D leaves less than the
    1.5 samples of headroom that needs, and the ring gets one sample more
    (a longer ring does not change the output: reads are measured from the
    newest block). */
unsigned int historyLength (int delayLimit, unsigned int blockSize, double fs)
{
    const double largestDelay = largestFactor * fs * LYR0417Sizes::headDelaySeconds * quarterTurnPlusSine + 0.5;
    const bool needsHeadroom = largestDelay + 1.0 > (double) delayLimit;
    return (unsigned int) delayLimit + blockSize + historyMargin + (needsHeadroom ? 1u : 0u);
}
}

LYR0417DelayPan::LYR0417DelayPan (const LYRAudioBase::Config& config, unsigned int numChannels,
                                  unsigned int numParameters)
    : delayParams ({ LYR0417Param::DelayPanOnOff, LYR0417Param::DelayPanAmt, LYR0417Param::DelayPanFlip,
                     LYR0417Param::DelayPanMult },
                   numParameters),
      delayAmount (config),
      delayFraction (config),
      delayMultiplier (config),
      delayScratch ((unsigned int) config.blockSize, true),
      delayTimes ((unsigned int) config.blockSize, true),
      delayReadPositions (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize)),
      sampleRate (config.sampleRate)
{
    const int limit = LYR0417Sizes::delayLimit (config.sampleRate);
    minDelay = -limit;
    maxDelay = limit;
    delayRing = std::make_unique<LYRDelayBuffer<double>> (
        historyChannels, historyLength (limit, (unsigned int) config.blockSize, config.sampleRate), true);

    for (auto* value : { &delayAmount, &delayFraction, &delayMultiplier })
    {
        value->range = 1.0;
        value->maximumStep = LYR0417Sizes::gainGlidePerSecond / config.sampleRate;
    }
}

void LYR0417DelayPan::clearHistory()
{
    delayRing->clear();
}

//==============================================================================
double LYR0417DelayPan::headDelay (double position, double amount, double multiplier, double fs)
{
    const double theta = position * amount * halfPi;
    return (std::sin (theta) + theta) * fs * LYR0417Sizes::headDelaySeconds * multiplier;
}

double LYR0417DelayPan::multiplierFactor (float value)
{
    // Compared as a float range first, so that no value (NaN included)
    // reaches an integer conversion it does not fit.
    if (! (value > -1.0f && value < 6.0f))
        return 0.0;
    const int index = (int) value; // truncated
    return index >= 0 ? (double) (1 << index) : 0.0;
}

//==============================================================================
void LYR0417DelayPan::process (const LYR0417Block& block)
{
    writeHistory (block);

    if (delayParams.isChanged (block.parameters))
        updateTargets (block);

    if (takesStaticPath (block))
        processStatic (block);
    else
        processDynamic (block);
}

void LYR0417DelayPan::writeHistory (const LYR0417Block& block)
{
    const double* const channels[historyChannels] = { block.work[0], block.work[1] };
    delayRing->write (channels, 0, block.numSamples);
}

void LYR0417DelayPan::updateTargets (const LYR0417Block& block)
{
    using namespace LYR0417Param;

    double amount = 0.0;
    if (block.isOn (DelayPanOnOff))
        amount = (block.isOn (DelayPanFlip) ? -block.value (DelayPanAmt) : block.value (DelayPanAmt)) * 0.01;
    delayAmount.setTarget (amount, 0.25);
    delayMultiplier.setTarget (multiplierFactor (block.value (DelayPanMult)), 0.25);

    // The correction that turns the per-sample delay reached at the end of
    // the glides into the whole delay of the static path. Taken from the
    // targets, and only here: a later move of the master pan alone leaves it.
    const double delay = headDelay (block.masterPan.getTarget(), delayAmount.getTarget(),
                                    delayMultiplier.getTarget(), sampleRate);
    delayFraction.setTarget (std::round (delay) - delay, 0.25);
}

bool LYR0417DelayPan::takesStaticPath (const LYR0417Block& block) const
{
    for (const auto* value : { &delayAmount, &delayFraction, &delayMultiplier })
        if (value->isEasing() || value->changed)
            return false;

    return ! block.masterPanMoves() || delayAmount.getOutput() == 0.0;
}

//==============================================================================
void LYR0417DelayPan::processStatic (const LYR0417Block& block)
{
    delayAmount.refreshOutput();
    delayMultiplier.refreshOutput();
    delayFraction.refreshOutput();

    if (! staticDelayValid)
    {
        const double delay = std::round (headDelay (block.masterPan.getOutput(), delayAmount.getOutput(),
                                                    delayMultiplier.getOutput(), sampleRate));
        staticDelay = (int32_t) std::clamp (delay, minDelay, maxDelay);
        staticDelayValid = true;
    }

    readStatic (block, staticDelay);
}

void LYR0417DelayPan::processDynamic (const LYR0417Block& block)
{
    staticDelayValid = false;

    computeDelays (block);
    readInterpolated (block);

    delayAmount.changed = false;
    delayFraction.changed = false;
    delayMultiplier.changed = false;
}

void LYR0417DelayPan::computeDelays (const LYR0417Block& block)
{
    const LYRSIMD& simd = vLYR_tier();
    const unsigned int n = block.numSamples;
    double* scratch = delayScratch.data();
    double* times = delayTimes.data();
    double* headTimes = delayReadPositions[0];

    // Source angle per sample.
    delayAmount.advance (n);
    const double* sources = scratch;
    if (delayAmount.isEasing())
        simd.vMul (block.masterPositions, delayAmount.getBuffer(), scratch, n);
    else if (delayAmount.getOutput() != 1.0)
        simd.vsMul (block.masterPositions, delayAmount.getOutput(), scratch, n);
    else
        sources = block.masterPositions;
    simd.vsMul (sources, halfPi, times, n);

    // Head delay per sample at factor 1.
    vLYR_vSinFast (times, headTimes, n);
    simd.vAddsMul (times, headTimes, sampleRate * LYR0417Sizes::headDelaySeconds, times, n);

    LYRApplySmoothedGain (delayMultiplier, times, n);

    delayFraction.advance (n);
    if (delayFraction.isEasing())
        simd.vAdd (delayFraction.getBuffer(), times, n);
    else if (delayFraction.getOutput() != 0.0)
        simd.vsAdd (times, delayFraction.getOutput(), times, n);

    // The delays clipped to the limits; channel 0 is delayed by their
    // positive part, channel 1 by their negative part, each part becoming a
    // read position counted from the history's read position. A channel
    // without delay in the whole block reads at the origin, where the
    // interpolator gives the stored samples themselves.
    const unsigned int delayedSides = simd.vClipSignSplitOffset (times, minDelay, maxDelay, (double) readOrigin(),
                                                                 delayReadPositions[0], delayReadPositions[1], n);
    channelDelayed[0] = (delayedSides & 1u) != 0;
    channelDelayed[1] = (delayedSides & 2u) != 0;
}

void LYR0417DelayPan::readInterpolated (const LYR0417Block& block)
{
    const unsigned int n = block.numSamples;
    const double lowestPosition = 2.0; // the interpolator reads two samples behind
    const double highestPosition = (double) readOrigin();

    for (unsigned int c = 0; c < historyChannels; ++c)
    {
        const double* history = delayRing->getChannel (c) + delayRing->getReadPosition();
        double* out = block.work[c];

        if (channelDelayed[c])
            vLYR_tier().vSixPointRead (history, delayReadPositions[c], lowestPosition, highestPosition, out, n);
        else
            std::copy (history + readOrigin(), history + readOrigin() + n, out);
    }
}

//==============================================================================
unsigned int LYR0417DelayPan::readOrigin() const
{
    // Counted from the read position: where the newest block starts, less the
    // interpolator's look-ahead. The ring stays full, so this is R - n - 3.
    const LYRDelayBuffer<double>& ring = *delayRing;
    unsigned int origin = ring.getLastWriteStart() - ring.getReadPosition();
    if (ring.getLastWriteStart() <= ring.getReadPosition())
        origin = ring.getLastWriteStart() + ring.getLength() - ring.getReadPosition();
    return origin - (unsigned int) LYR0417Sizes::delayLookahead;
}

void LYR0417DelayPan::readStatic (const LYR0417Block& block, int32_t delay)
{
    // Position p counted from the read position is stored at readPosition + p;
    // the mirrored storage keeps any R positions from there contiguous.
    const unsigned int start = delayRing->getReadPosition() + readOrigin();
    const int32_t delay0 = std::max (delay, 0);
    const int32_t delay1 = std::max (-delay, 0);
    const double* channel0 = delayRing->getChannel (0) + start - (unsigned int) delay0;
    const double* channel1 = delayRing->getChannel (1) + start - (unsigned int) delay1;

    std::copy (channel0, channel0 + block.numSamples, block.work[0]);
    std::copy (channel1, channel1 + block.numSamples, block.work[1]);
}
