#pragma once

#include "dsp/framework/LYRResettable.h"

#include <memory>

/** Base of the DSP building blocks (smoothed values, filters, crossfades ...):
    a resettable block that knows the block size and sample rate it was built
    for.

    Every block is built from a LYRAudioBase::Config, which the DSP hands out
    (LYRAbstractDSP::getConfig and friends); the block registers with the
    config's resetter so that the DSP's reset reaches it.

    @code
    struct MyFilter : LYRAudioBase
    {
        explicit MyFilter (const Config& c) : LYRAudioBase (c), smoother (childConfig (1)) {}
        void reset() override { state = 0.0; LYRAudioBase::reset(); } // own state, then sub-blocks
        SomeBlock smoother; // reset with MyFilter, after its own state
        double state = 0.0;
    };
    @endcode */
class LYRAudioBase : public LYRResettable
{
public:
    /** What a building block is built for. */
    struct Config
    {
        int blockSize = 0;                     ///< largest block, in samples
        double sampleRate = 0.0;               ///< in Hz
        std::shared_ptr<LYRResetter> resetter; ///< registry to join; may be empty
        int numChannels = 0;                   ///< channels the block processes
    };

    explicit LYRAudioBase (const Config& config);
    LYRAudioBase (LYRAudioBase&&) noexcept = default;

    /** Block size of the configuration, in samples (a negative size counts as 0). */
    unsigned int getBlockSize() const { return blockSize; }

    /** Sample rate of the configuration, in Hz. */
    double getSampleRate() const { return sampleRate; }

protected:
    /** A configuration with this block's size and rate, numChannels channels,
        and this block's child registry, for building its sub-blocks. */
    Config childConfig (int numChannels);

    unsigned int blockSize = 0;
    double sampleRate = 0.0;
};

/** Base of the blocks that hold several filters (see the panner's multi-filter
    block); nothing beyond LYRAudioBase. */
class LYRAudioBaseM : public LYRAudioBase
{
public:
    using LYRAudioBase::LYRAudioBase;
};
