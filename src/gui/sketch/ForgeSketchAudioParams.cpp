/*
 * Copies a published configuration into a plain record, supplies a fixed fallback record, and
 * tests whether a record describes a usable configuration.
 */
#include "gui/sketch/ForgeSketchAudioParams.h"

ForgeSketchAudioParams ForgeSketchAudioParams::from (const AudioParamsForUI& published) noexcept
{
    // The values are positional, so their order must match the order of the field declarations.
    return { published.processingBlockSize, published.hostBlockSize,
             published.processingSampleRate, published.hostSampleRate,
             int (published.numInputChannels), int (published.numOutputChannels),
             published.latencySamples, published.inputLayout,
             published.outputLayout };
}

ForgeSketchAudioParams ForgeSketchAudioParams::defaultRecord() noexcept
{
    return { 256, 1, 48000.0, 48000.0, 2, 2, 0, 1, 1 };
}

bool ForgeSketchAudioParams::isValid() const noexcept
{
    return blockSize != 0 && sampleRate > 0.0 && numInputs != 0 && numOutputs != 0;
}
