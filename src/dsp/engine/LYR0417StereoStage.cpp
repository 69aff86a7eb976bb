#include "dsp/engine/LYR0417StereoStage.h"

#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/buffers/LYRAllocatedChannels.h"
#include "dsp/blocks/LYRSmoothedGain.h"
#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double mixStepsPerSecond = 10.0;
constexpr float decibelsToNepers = 0.115129255f;
constexpr float quarterTurn = 1.5707964f;
constexpr float widthBoostBase = 3.9810717f; // +12 dB, raised to (v - 1) / 2: +3 dB at 150 %, +6 dB at 200 %

/** Trim gain: dB to linear in single precision, negated for inverted polarity. */
double trimGain (float decibels, bool inverted)
{
    const float gain = std::exp (decibelsToNepers * decibels);
    return inverted ? -gain : gain;
}

/** Side gain of a width in percent: sin(v pi/2) up to 100 %, then +6 dB per 100 %. */
double sideGain (float percent)
{
    const float v = percent * 0.01f;
    return v <= 1.0f ? std::sin (v * quarterTurn) : std::pow (widthBoostBase, (v - 1.0f) * 0.5f);
}
}

LYR0417StereoStage::MidSide::MidSide (const LYRAudioBase::Config& config)
    : scratch ((unsigned int) config.blockSize, true),
      mix (config),
      sideScale (config),
      buffer (LYRAllocatedChannels<double> (2, (unsigned int) config.blockSize))
{
    mix.range = 1.0;
    mix.maximumStep = mixStepsPerSecond / config.sampleRate;
    mix.snapNext = true;
    mix.setTarget (1.0, 0.25);

    sideScale.range = 1.0;
    sideScale.maximumStep = LYR0417Sizes::gainGlidePerSecond / config.sampleRate;
    sideScale.snapNext = true;
    sideScale.setTarget (0.5, 0.25);
    sideScale.snapNext = true;
}

LYR0417StereoStage::LYR0417StereoStage (const LYRAudioBase::Config& config, unsigned int numChannels,
                                        unsigned int numOutputChannels)
    : stage (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize)),
      leftTrim (config),
      rightTrim (config),
      midSide (config),
      width (config),
      flip (config),
      widthActive (numOutputChannels >= 2)
{
    for (auto* value : { &leftTrim, &rightTrim, &width, &flip })
    {
        value->range = 1.0;
        value->maximumStep = LYR0417Sizes::gainGlidePerSecond / config.sampleRate;
    }
}

void LYR0417StereoStage::process (const LYR0417Block& block)
{
    const unsigned int n = block.numSamples;
    updateTargets (block);
    flip.advance (n);

    // Unless the channels are exchanged, the stage works in the block itself.
    const bool exchanges = flip.isEasing() || (float) flip.getOutput() == 1.0f;
    LYRChannelArray<double>& signal = exchanges ? stage : block.work;
    if (exchanges)
        LYRCopyChannels (block.work, stage, n);

    applyTrims (signal, n);
    if (widthActive)
        applyWidth (block, signal);
    if (exchanges)
        applyFlip (block);
}

void LYR0417StereoStage::updateTargets (const LYR0417Block& block)
{
    using namespace LYR0417Param;

    if (block.changed (LeftTrim) || block.changed (LeftPolarity))
        leftTrim.setTarget (trimGain (block.value (LeftTrim), block.isOn (LeftPolarity)), 0.25);
    if (block.changed (RightTrim) || block.changed (RightPolarity))
        rightTrim.setTarget (trimGain (block.value (RightTrim), block.isOn (RightPolarity)), 0.25);
    if (block.changed (FlipLR))
        flip.setTarget (block.isOn (FlipLR) ? 1.0 : 0.0, 0.25);
}

void LYR0417StereoStage::applyTrims (LYRChannelArray<double>& signal, unsigned int n)
{
    LYRApplySmoothedGain (leftTrim, signal[0], n);
    LYRApplySmoothedGain (rightTrim, signal[1], n);
}

bool LYR0417StereoStage::convertsMidSide() const
{
    return stage.getNumChannels() == 2 && (midSide.mix.isEasing() || midSide.enabled);
}

bool LYR0417StereoStage::widthHoldsAtUnity() const
{
    // Converting to mid = (L + R) / 2, side = (L - R) / 2 and back gives L
    // and R: in double the sum and difference of two float-born samples are
    // exact unless their magnitudes lie more than 2^29 apart (then the round
    // trip would differ from them by a rounding of the larger one), and
    // halving is exact.
    for (const auto* value : { &midSide.mix, &midSide.sideScale, &width })
        if (value->isEasing())
            return false;
    return midSide.mix.getOutput() == 1.0 && midSide.sideScale.getOutput() == 0.5 && width.getOutput() == 1.0;
}

void LYR0417StereoStage::mixMidSideInto (LYRChannelArray<double>& signal, unsigned int n)
{
    // The converted signal (first) against the unconverted one (second); with
    // the mix standing at 1 this copies the converted signal over.
    for (unsigned int c = 0; c < 2; ++c)
        midSide.mix.dipCrossfade (midSide.scratch.data(), midSide.buffer[c], signal[c], signal[c], n);
}

void LYR0417StereoStage::applyWidth (const LYR0417Block& block, LYRChannelArray<double>& signal)
{
    const unsigned int n = block.numSamples;
    const LYRSIMD& simd = vLYR_tier();

    if (block.changed (LYR0417Param::StereoWidth))
        width.setTarget (sideGain (block.value (LYR0417Param::StereoWidth)), 0.25);

    midSide.mix.advance (n);
    midSide.sideScale.advance (n);
    width.advance (n);

    const bool converts = convertsMidSide();
    if (converts && widthHoldsAtUnity())
        return;

    if (converts)
    {
        // mid = (L + R) / 2, side = (L - R) x sideScale
        simd.vMidSide (signal[0], signal[1], midSide.buffer[0], midSide.buffer[1], n, false);
        simd.vsMul (midSide.buffer[0], 0.5, midSide.buffer[0], n);
        LYRMultiplyBySmoothed (midSide.sideScale, midSide.buffer[1], n);
        mixMidSideInto (signal, n);
    }

    LYRMultiplyBySmoothed (width, signal[1], n);

    if (converts)
    {
        // back to left = mid + side, right = mid - side
        simd.vMidSide (signal[0], signal[1], midSide.buffer[0], midSide.buffer[1], n, false);
        mixMidSideInto (signal, n);
    }
}

void LYR0417StereoStage::applyFlip (const LYR0417Block& block)
{
    // The flip has been advanced over the block and exchanges the channels.
    const unsigned int n = block.numSamples;
    LYRChannelArray<double>& work = block.work;

    if (flip.isEasing())
    {
        // weight w: left = (1 - w) L + w R, right = (1 - w) R + w L
        const double* w = flip.getBuffer();
        vLYR_tier().vCrossfade (stage[1], stage[0], w, work[0], n);
        vLYR_tier().vCrossfade (stage[0], stage[1], w, work[1], n);
        return;
    }

    std::copy (stage[1], stage[1] + n, work[0]);
    std::copy (stage[0], stage[0] + n, work[1]);
}
