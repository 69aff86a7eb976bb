/*
 * Runs the panner one block at a time: float input is widened into `work`, the stages process it
 * in a fixed order, and the result is narrowed to the output and metered. The master pan is
 * advanced before the stages run, and they receive it, with its per-sample positions, through one
 * shared block record. Those positions are rewritten during a glide, and at rest only when the
 * value differs or the block is longer than the stretch already filled.
 */
#include "dsp/engine/LYR0417DSP.h"

#include "dsp/engine/LYR0417Block.h"
#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/buffers/LYRAllocatedChannels.h"
#include "dsp/buffers/LYRChannelConversion.h"
#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace
{
constexpr double masterPanRange = 2.0; // -1 .. +1
constexpr double defaultGlideMilliseconds = 250.0;

/** maximumStep of the master pan for a glide time: a full swing in t ms. */
double masterPanStep (double glideMilliseconds, double fs)
{
    // The negated test sends NaN here along with zero and negative times.
    if (! (glideMilliseconds > 0.0))
        return std::numeric_limits<double>::infinity(); // targets are taken at once
    // 250 ms at 48000 Hz gives 2000 / 12000000, about 0.000167 per sample, so a swing of 2 takes
    // 12000 samples.
    return masterPanRange * 1000.0 / (glideMilliseconds * fs);
}

unsigned int engineChannels (const LYRAudioBase::Config& config)
{
    // The stages work on channels 0 and 1, so a mono configuration still gets two.
    return (unsigned int) std::max (config.numChannels, 2);
}
}

// Members initialise in declaration order, so numChannels must stay declared ahead of work and the
// stages that take it.
LYR0417DSP::LYR0417DSP (const HostConfig& config, unsigned int factor)
    : LYRAbstractDSP (config, factor, LYR0417Param::defaults(), 0, numMeterSlots, LYR0417Param::snap,
                      LYR0417Param::normalise),
      numChannels (engineChannels (getConfig())),
      work (LYRAllocatedChannels<double> (numChannels, (unsigned int) getProcessingBlockSize())),
      masterPositions ((unsigned int) getProcessingBlockSize(), true),
      masterPan (getConfig()),
      stereoStage (getConfig(), numChannels, getNumOutputChannels()),
      levelPan (getConfig(), numChannels, getNumParameters()),
      delayPan (getConfig(), numChannels, getNumParameters()),
      spectralPan (getConfig(), numChannels, getNumParameters()),
      phasePan (getConfig(), getNumParameters())
{
    const double fs = getProcessingSampleRate();
    declareLatency (LYR0417Sizes::latency (fs));

    masterPan.range = masterPanRange;
    masterPan.maximumStep = masterPanStep (defaultGlideMilliseconds, fs);

    // Arm every smoothed value as a reset does: the first targets are taken
    // at once whether or not the owner resets the new engine before its
    // first block.
    getResetter()->resetAll();
}

LYR0417DSP::~LYR0417DSP() = default;

// restingCount needs no reset: masterPositions still holds the clipped restingPosition, and
// updateMasterPan() compares the value before reusing it.
void LYR0417DSP::reset()
{
    delayPan.clearHistory();
    phasePan.clearHistory();
    LYRAbstractDSP::reset();
}

//==============================================================================
void LYR0417DSP::process (const LYRChannelArray<float>& input, LYRChannelArray<float>& output,
                          const LYRChannelArray<float>*, unsigned int n, bool)
{
    const auto blockSize = (unsigned int) getProcessingBlockSize();
    if (n > blockSize)
    {
        // With a block size of 512 and n 600, samples 512..599 are zeroed and the first 512 go on.
        // This also holds in place, since the zeroed part is not read afterwards.
        for (unsigned int c = 0; c < output.getNumChannels(); ++c)
            std::fill (output[c] + blockSize, output[c] + n, 0.0f);
        n = blockSize;
    }

    if (n > 0)
        processBlock (input, output, n);
}

void LYR0417DSP::processBlock (const LYRChannelArray<float>& input, LYRChannelArray<float>& output, unsigned int n)
{
    // clang-format off
    LYRConvertChannels (input, work, n);                                        // 1
    // The glide time goes first so that a pan target arriving in the same block already moves at
    // the new step.
    updateGlideTime();                                                          // 2
    updateMasterPan (n);                                                        // 3

    const LYR0417Block block { work, n, parameters, masterPan, masterPositions.data() };
    stereoStage.process (block);                                                // 4-9
    levelPan.process (block);                                                   // 10
    delayPan.process (block);                                                   // 11-12
    spectralPan.process (block);                                                // 13
    phasePan.process (block);                                                   // 14-16

    LYRConvertChannels (work, output, n);                                       // 17
    sendToMeter (meterSlot, output, n);                                         // 18
    masterPan.changed = false;                                                  // 19
    // clang-format on
}

void LYR0417DSP::updateGlideTime()
{
    const ParameterState& glideTime = parameters[LYR0417Param::PanGlideTime];
    if (! glideTime.changed)
        return;

    masterPan.range = masterPanRange;
    masterPan.maximumStep = masterPanStep (glideTime.value, getProcessingSampleRate());
}

void LYR0417DSP::updateMasterPan (unsigned int n)
{
    const ParameterState& pan = parameters[LYR0417Param::MasterPan];
    if (pan.changed)
        masterPan.setTarget (pan.value * 0.01, 0.25);

    masterPan.advance (n);
    if (masterPan.isEasing())
    {
        // Positions written during a glide vary, so no later block may take them for a resting
        // value.
        restingCount = 0;
        vLYR_tier().vClip (masterPan.getBuffer(), -1.0, 1.0, masterPositions.data(), n);
        return;
    }

    // Resting: the positions of an earlier block already hold this value.
    const double position = masterPan.getOutput();
    // After 512 resting samples, a 256-sample block at the same value returns here, while a
    // 1024-sample one writes again. Comparing bits treats 0.0 and -0.0 as different.
    if (restingCount >= n && std::bit_cast<uint64_t> (position) == std::bit_cast<uint64_t> (restingPosition))
        return;
    vLYR_tier().vClip (masterPan.getBuffer(), -1.0, 1.0, masterPositions.data(), n);
    restingPosition = position;
    restingCount = n;
}
