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

void LYRBypass::capture (const LYRChannelArray<float>& input, unsigned int n)
{
    if (dryDelay == nullptr)
    {
        LYRCopyChannels (input, dry, n);
        return;
    }

    if (input.getNumChannels() == numChannels)
    {
        dryDelay->write (input, n);
        return;
    }

    LYRCopyChannels (input, dry, n);
    dryDelay->write (dry, n);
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
    crossfade.getWeight().snapNext = true;
    if (dryDelay != nullptr)
        dryDelay->clear();
}
