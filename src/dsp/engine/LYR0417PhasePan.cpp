#include "dsp/engine/LYR0417PhasePan.h"

#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/engine/LYRAllocatedChannels.h"

#include <algorithm>

namespace
{
constexpr unsigned int lookaheadChannels = 2;
constexpr unsigned int filterSections = 2;
constexpr double dryMixGlidePerSecond = 20.0; // 50 ms from filtered to dry

LYRAudioBase::Config oneChannel (LYRAudioBase::Config config)
{
    config.numChannels = 1;
    return config;
}
}

LYR0417PhasePan::LYR0417PhasePan (const LYRAudioBase::Config& config, unsigned int numChannels,
                                  unsigned int numParameters)
    : phaseInterval (LYR0417Sizes::phaseInterval (config.sampleRate)),
      phaseParams ({ LYR0417Param::PhasePanOnOff, LYR0417Param::PhasePanAmt, LYR0417Param::PhasePanFlip,
                     LYR0417Param::PhasePanMult },
                   numParameters),
      phaseFilterLeft (oneChannel (config), filterSections, true),
      phaseFilterRight (oneChannel (config), filterSections, true),
      phaseDryMix (config),
      phaseAmount (config),
      phaseInput (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize)),
      dryLookahead (LYRAllocatedChannels<double> (lookaheadChannels,
                                                  (unsigned int) config.blockSize + LYR0417Sizes::maxLookahead)),
      lookahead (LYR0417Sizes::lookahead (config.sampleRate))
{
    phaseDryMix.range = 1.0;
    phaseDryMix.maximumStep = dryMixGlidePerSecond / config.sampleRate;
    phaseAmount.range = 1.0;
    phaseAmount.maximumStep = LYR0417Sizes::gainGlidePerSecond / config.sampleRate;
}

void LYR0417PhasePan::clearHistory()
{
    for (unsigned int c = 0; c < lookaheadChannels; ++c)
        std::fill_n (dryLookahead[c], dryLookahead.getNumSamples(), 0.0);
}

void LYR0417PhasePan::process (const LYR0417Block& block)
{
    captureBlock (block);
    writeDryOutput (block);
    shiftLookahead (block.numSamples);
}

void LYR0417PhasePan::captureBlock (const LYR0417Block& block)
{
    // Step 14: the block behind the L samples kept from the last one, and a
    // copy for the filters.
    const unsigned int n = block.numSamples;
    for (unsigned int c = 0; c < lookaheadChannels; ++c)
        std::copy (block.work[c], block.work[c] + n, dryLookahead[c] + lookahead);
    LYRCopyChannels (block.work, phaseInput, n);
}

void LYR0417PhasePan::writeDryOutput (const LYR0417Block& block)
{
    // Step 15 at amount 0: the dry weight stands at 1, so the output is the
    // dry signal, L samples late.
    for (unsigned int c = 0; c < lookaheadChannels; ++c)
        std::copy (dryLookahead[c], dryLookahead[c] + block.numSamples, block.work[c]);
}

void LYR0417PhasePan::shiftLookahead (unsigned int n)
{
    // Step 16: keep samples n .. n + L - 1 at the start for the next block.
    for (unsigned int c = 0; c < lookaheadChannels; ++c)
        std::copy (dryLookahead[c] + n, dryLookahead[c] + n + lookahead, dryLookahead[c]);
}
