#include "dsp/host/LYRBypass.h"

#include <algorithm>

namespace
{
constexpr float powerFadeMs = 50.0f;
}

LYRBypass::LYRBypass (unsigned int channels, int engineLatency, int reportedLatency, int blockSize,
                      double sampleRate)
    : numChannels (channels),
      latency (std::max (engineLatency, 0)),
      readDelay (std::max (reportedLatency, 0)),
      dry (channels),
      crossfade ({ blockSize, sampleRate, nullptr, 1 })
{
    dry.allocate ((unsigned int) blockSize);

    crossfade.setFadeTime (powerFadeMs);
    crossfade.jumpTo (true);

    // Sized for the larger of the two so that a read at the reported delay
    // always stays inside the ring.
    const int ringDelay = std::max (latency, readDelay);
    if (ringDelay > 0)
        dryDelay = std::make_unique<LYRDelay<float>> (numChannels, (unsigned int) blockSize + (unsigned int) ringDelay,
                                                      (unsigned int) blockSize, true);
}

bool LYRBypass::isSteadilyProcessed() const
{
    return crossfade.getState() && ! crossfade.isSwitching() && ! crossfade.isPending();
}

void LYRBypass::capture (const LYRChannelArray<float>& input, unsigned int n)
{
    // Heard processed with no fade running or waiting, this block's mix reads
    // no dry sample, and a fade that starts with the next block reads only the
    // last readDelay samples of this one: only those are kept.
    const bool steady = isSteadilyProcessed();
    if (dryDelay == nullptr)
    {
        if (! steady)
            LYRCopyChannels (input, dry, n);
        return;
    }

    const unsigned int kept = steady ? std::min (n, (unsigned int) readDelay) : n;
    const LYRChannelArray<float>* source = &input;
    if (input.getNumChannels() != numChannels)
    {
        LYRCopyChannels (input, dry, n);
        source = &dry;
    }

    dryDelay->write (*source, n - kept, kept);
}

void LYRBypass::readDry (unsigned int n)
{
    if (dryDelay != nullptr)
        dryDelay->read ((unsigned int) readDelay, dry, n);
}

void LYRBypass::mix (LYRChannelArray<float>& output, unsigned int n)
{
    const unsigned int channels = std::min (numChannels, output.getNumChannels());

    if (crossfade.isSwitching())
    {
        readDry (n);
        for (unsigned int c = 0; c < channels; ++c)
        {
            const float* ofState = crossfade.getState() ? output[c] : dry[c];
            const float* ofNext = crossfade.getNextState() ? output[c] : dry[c];
            crossfade.mix (ofState, ofNext, output[c], n);
        }
        return;
    }

    if (crossfade.getState())
        return; // processed: output already holds it

    if (dryDelay != nullptr)
        dryDelay->read ((unsigned int) readDelay, output, n);
    else
        LYRCopyChannels (dry, output, n);
}

void LYRBypass::reset()
{
    crossfade.reset();
    if (dryDelay != nullptr)
        dryDelay->clear();
}
