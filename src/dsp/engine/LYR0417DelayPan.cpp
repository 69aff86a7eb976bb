#include "dsp/engine/LYR0417DelayPan.h"

#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/engine/LYRAllocatedChannels.h"

#include <algorithm>

namespace
{
constexpr unsigned int historyChannels = 2;
constexpr unsigned int historyMargin = 4;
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
      delayReadPositions (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize))
{
    const int limit = LYR0417Sizes::delayLimit (config.sampleRate);
    minDelay = -limit;
    maxDelay = limit;
    delayRing = std::make_unique<LYRDelayBuffer<double>> (
        historyChannels, (unsigned int) limit + (unsigned int) config.blockSize + historyMargin, true);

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

void LYR0417DelayPan::process (const LYR0417Block& block)
{
    writeHistory (block);
    readStatic (block, staticDelay);
}

void LYR0417DelayPan::writeHistory (const LYR0417Block& block)
{
    const double* const channels[historyChannels] = { block.work[0], block.work[1] };
    delayRing->write (channels, 0, block.numSamples);
}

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
