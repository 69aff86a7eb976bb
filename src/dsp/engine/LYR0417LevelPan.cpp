/*
 * Scales the first two channels of a block in place by gains derived from a pan position, carrying
 * the amount glide, settings fade and cached gains from block to block. The amount advances first,
 * then a settings change starts or completes under the fade, the fade scales the input, and
 * panBlock treats it as one source or two. Each source takes per-sample gains or a cached pair, a
 * choice that relies on the amount having advanced already.
 */
#include "dsp/engine/LYR0417LevelPan.h"

#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/buffers/LYRAllocatedChannels.h"
#include "dsp/blocks/LYRSmoothedGain.h"
#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>

namespace
{

void multiplyByConstant (double* samples, double gain, unsigned int n)
{
    if (gain != 1.0)
        vLYR_tier().vsMul (samples, gain, samples, n);
}
}

LYR0417LevelPan::LYR0417LevelPan (const LYRAudioBase::Config& config, unsigned int numChannels,
                                  unsigned int numParameters)
    : levelAmountParams ({ LYR0417Param::LevelPanOnOff, LYR0417Param::LevelPanAmt, LYR0417Param::LevelPanFlip },
                         numParameters),
      levelLawParams ({ LYR0417Param::LevelPanMode, LYR0417Param::LevelPanLaw, LYR0417Param::LevelPanVolComp },
                      numParameters),
      levelAmount (config),
      lawFade (config),
      levelPositions ((unsigned int) config.blockSize, true),
      levelGains (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize)),
      dualMonoScratch (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize))
{
    levelAmount.range = 1.0;
    levelAmount.maximumStep = LYR0417Sizes::gainGlidePerSecond / config.sampleRate;
    // Without this, law and compensation would keep their member defaults until the first switch.
    // Stereo, law 2 and compensation on give e^0.34538776, about 1.4125.
    takeLaw();
}

void LYR0417LevelPan::process (const LYR0417Block& block)
{
    updateAmount (block);
    requestSettingsSwitch (block);
    // Comes before the fade: silence reached in applyFade is acted on in the next block, so the
    // new law meets a signal rising from 0.
    switchSettingsWhileSilent (block);
    applyFade (block);
    panBlock (block);
}

//==============================================================================
void LYR0417LevelPan::updateAmount (const LYR0417Block& block)
{
    using namespace LYR0417Param;

    if (levelAmountParams.isChanged (block.parameters))
    {
        double amount = 0.0;
        // Off leaves the target at 0, which takes the master pan out of the position. On, a value
        // of 50 gives 0.5, or -0.5 when flipped.
        if (block.isOn (LevelPanOnOff))
            amount = (block.isOn (LevelPanFlip) ? -block.value (LevelPanAmt) : block.value (LevelPanAmt)) * 0.01;
        levelAmount.setTarget (amount, 0.25);
    }
    // Runs in every block, not just after a change, since a glide can span many blocks.
    levelAmount.advance (block.numSamples);
}

void LYR0417LevelPan::requestSettingsSwitch (const LYR0417Block& block)
{
    using Fade = LYRFadeInFadeOut<double>;

    if (! levelLawParams.isChanged (block.parameters))
        return;
    // Going back to fadingOut here would miss this block's switch, and settings that keep changing
    // could hold it off again and again. The switch reads the current values anyway.
    if (lawFade.state == Fade::silent && lawFade.requests[0] == Fade::switchPending)
        return; // already silent and about to switch

    lawFade.requests[0] = Fade::switchPending;
    // A change during a fade-in turns the fade round, and the switch waits for silence again.
    lawFade.state = Fade::fadingOut;
    lawFade.gain.setTarget (0.0, 0.25);
}

void LYR0417LevelPan::switchSettingsWhileSilent (const LYR0417Block& block)
{
    using Fade = LYRFadeInFadeOut<double>;
    using namespace LYR0417Param;

    if (lawFade.state != Fade::silent || lawFade.requests[0] != Fade::switchPending)
        return;

    // Both pairs contain the old law and compensation. Slot 0 also serves both stereo and the left
    // dual-mono source, whose positions differ: 0 against -1 at the centre.
    staticGainValid[0] = staticGainValid[1] = false;
    levelPanMode = block.value (LevelPanMode);
    levelPanLaw = block.value (LevelPanLaw);
    levelPanVolComp = block.value (LevelPanVolComp);
    takeLaw();
    lawFade.requests[0] = Fade::switchDone;

    if (lawFade.allRequestsDone())
    {
        lawFade.state = Fade::fadingIn;
        lawFade.gain.setTarget (1.0, 0.25);
    }
}

void LYR0417LevelPan::applyFade (const LYR0417Block& block)
{
    using Fade = LYRFadeInFadeOut<double>;

    const double level = lawFade.gain.advance (block.numSamples);
    // The state moves on only when the gain lands exactly on its end value; a block ending just
    // above 0 stays in fadingOut.
    if (lawFade.state == Fade::fadingIn && level == 1.0)
        lawFade.state = Fade::idle;
    else if (lawFade.state == Fade::fadingOut && level == 0.0)
        lawFade.state = Fade::silent;

    for (unsigned int c = 0; c < block.work.getNumChannels(); ++c)
        LYRMultiplyBySmoothed (lawFade.gain, block.work[c], block.numSamples);
}

void LYR0417LevelPan::takeLaw()
{
    law = LYR0417PanLaw::forValue (levelPanLaw);
    compensation = law.compensation (levelPanMode == dualMonoMode, levelPanVolComp == 1.0f);
}

//==============================================================================
void LYR0417LevelPan::panBlock (const LYR0417Block& block)
{
    LYRChannelArray<double>& work = block.work;
    const unsigned int n = block.numSamples;

    if (levelPanMode != dualMonoMode)
    {
        panSource (work, 0, Mode::stereo, block);
    }
    else
    {
        // The left input panned on its own from the left, the right input
        // from the right, summed.
        std::copy (work[0], work[0] + n, dualMonoScratch[0]);
        // Both scratch channels get the left input, one for each gain. This must happen before
        // work[0] is overwritten with the right input.
        std::copy (work[0], work[0] + n, dualMonoScratch[1]);
        panSource (dualMonoScratch, 0, Mode::dualMono, block);

        std::copy (work[1], work[1] + n, work[0]);
        panSource (work, 1, Mode::dualMono, block);

        vLYR_tier().vAdd (dualMonoScratch[0], work[0], n);
        vLYR_tier().vAdd (dualMonoScratch[1], work[1], n);
    }

    // Cleared only once every source has been panned: in dual mono the right
    // source must see an amount change as well, or it would keep a gain pair
    // cached for the old amount.
    levelAmount.changed = false;
}

void LYR0417LevelPan::panSource (LYRChannelArray<double>& signal, unsigned int source, Mode mode,
                                 const LYR0417Block& block)
{
    if (needsPerSampleGains (block))
        panPerSample (signal, source, mode, block);
    else
        panStatic (signal, source, mode, block);
}

bool LYR0417LevelPan::needsPerSampleGains (const LYR0417Block& block) const
{
    // A set changed flag counts even without a glide: the per-sample path has to run once to drop
    // the cached pair, or panStatic would go on using the old amount.
    if (levelAmount.isEasing() || levelAmount.changed)
        return true;
    // At amount 0 the position stays 0 wherever the master pan goes, so the cached pair still
    // holds.
    return block.masterPanMoves() && levelAmount.getOutput() != 0.0;
}

double LYR0417LevelPan::sourcePosition (double position, unsigned int source, Mode mode)
{
    if (mode == Mode::stereo)
        return position;
    // At 0 the sources sit at -1 and 1, each input in its own channel. At 0.5 they move to 0 and
    // 2, and the 2 is clamped to 1 later.
    return source == 0 ? 2.0 * position - 1.0 : 2.0 * position + 1.0;
}

void LYR0417LevelPan::panPerSample (LYRChannelArray<double>& signal, unsigned int source, Mode mode,
                                    const LYR0417Block& block)
{
    const unsigned int n = block.numSamples;
    const LYRSIMD& simd = vLYR_tier();

    staticGainValid[source] = false;
    const double* positions = perSamplePositions (source, mode, block);

    law.fillGains (positions, levelGains[0], levelGains[1], n);

    // fillGains leaves compensation out, so it is applied to the signal here; panStatic folds it
    // into the cached pair instead.
    multiplyByConstant (signal[0], compensation, n);
    multiplyByConstant (signal[1], compensation, n);

    simd.vMul (levelGains[0], signal[0], n);
    simd.vMul (levelGains[1], signal[1], n);
}

const double* LYR0417LevelPan::perSamplePositions (unsigned int source, Mode mode, const LYR0417Block& block)
{
    const unsigned int n = block.numSamples;
    const LYRSIMD& simd = vLYR_tier();
    double* positions = levelPositions.data();

    // The master positions lie in -1..1, and so do their products with a
    // resting amount of -1..1: no clip changes them.
    const double amount = levelAmount.getOutput();
    if (mode == Mode::stereo && ! levelAmount.isEasing() && std::abs (amount) <= 1.0)
    {
        // This is the block's own buffer, not a copy, so callers may only read the result.
        if (amount == 1.0)
            return block.masterPositions;
        simd.vsMul (block.masterPositions, amount, positions, n);
        return positions;
    }

    std::copy (block.masterPositions, block.masterPositions + n, positions);
    LYRMultiplyBySmoothed (levelAmount, positions, n);
    if (mode == Mode::dualMono)
    {
        simd.vsMul (positions, 2.0, positions, n);
        simd.vsAdd (positions, source == 0 ? -1.0 : 1.0, positions, n);
    }
    // fillGains does not clamp, and dual-mono positions can reach 2 x 1 + 1 = 3.
    simd.vClip (positions, -1.0, 1.0, positions, n);
    return positions;
}

void LYR0417LevelPan::panStatic (LYRChannelArray<double>& signal, unsigned int source, Mode mode,
                                 const LYR0417Block& block)
{
    LYR0417GainPair& gains = staticGains[source];

    if (! staticGainValid[source])
    {
        const double centre = block.masterPan.getOutput() * levelAmount.getOutput();
        gains = law.gainsAt (sourcePosition (centre, source, mode));
        gains.gain0 *= compensation;
        gains.gain1 *= compensation;
        staticGainValid[source] = true;
    }

    multiplyByConstant (signal[0], gains.gain0, block.numSamples);
    multiplyByConstant (signal[1], gains.gain1, block.numSamples);
}
