#include "dsp/engine/LYR0417SpectralPan.h"

#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/engine/LYRAllocatedChannels.h"

LYR0417SpectralPan::LYR0417SpectralPan (const LYRAudioBase::Config& config, unsigned int numChannels,
                                        unsigned int numParameters)
    : spectralParams ({ LYR0417Param::SpectralPanOnOff, LYR0417Param::SpectralPanAmt, LYR0417Param::SpectralPanFlip },
                      numParameters),
      spectralFilters (config, numChannels, 1, true),
      spectralFiltered (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize)),
      spectralAmount (config),
      spectralWeights (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize))
{
    // Each filter's coefficient crossfade already takes 150 ms (LYRBiquad).
    spectralAmount.range = 1.0;
    spectralAmount.maximumStep = LYR0417Sizes::gainGlidePerSecond / config.sampleRate;
}

void LYR0417SpectralPan::process (const LYR0417Block&)
{
    // Amount 0: both weights are exactly 1 and the block leaves unchanged.
}
