/*
 * Stores a configuration's block size and sample rate and hands both on, with the block's own
 * child registry, to sub-blocks.
 */
#include "dsp/framework/LYRAudioBase.h"

LYRAudioBase::LYRAudioBase (const Config& config)
    : LYRResettable (config.resetter),
      blockSize (config.blockSize > 0 ? (unsigned int) config.blockSize : 0u),
      sampleRate (config.sampleRate)
{
}

LYRAudioBase::Config LYRAudioBase::childConfig (int numChannels)
{
    return { (int) blockSize, sampleRate, childResetter(), numChannels };
}
