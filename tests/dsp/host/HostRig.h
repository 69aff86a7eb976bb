#pragma once

// Builds a DSP host around a FakeEngine and renders signals through it in
// host blocks of any length, with parameter changes scheduled per block.

#include "dsp/host/FakeEngine.h"
#include "dsp/host/LYRPublicDSP.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

using Signal = std::vector<std::vector<float>>; // [channel][sample]

struct HostRig
{
    enum class InPlace
    {
        no,
        yes
    };

    /** Called before each host block with the block's first sample index. */
    using Schedule = std::function<void (std::size_t start, LYRAbstractDSP& engine)>;

    static LYRAbstractDSP::HostConfig makeConfig (int blockSize, unsigned int numIn, unsigned int numOut,
                                                  double sampleRate = 48000.0)
    {
        LYRAbstractDSP::HostConfig config;
        config.blockSize = blockSize;
        config.sampleRate = sampleRate;
        config.numInputChannels = numIn;
        config.numOutputChannels = numOut;
        return config;
    }

    static LYRPublicDSP::EngineFactory fakeFactory (int latency, float gain)
    {
        return [=] (const LYRAbstractDSP::HostConfig& c) { return std::make_shared<FakeEngine> (c, latency, gain); };
    }

    HostRig (int blockSize, unsigned int numIn, unsigned int numOut, int latency, float gain,
             double sampleRate = 48000.0)
        : config (makeConfig (blockSize, numIn, numOut, sampleRate))
    {
        auto made = LYRPublicDSP::create (config, fakeFactory (latency, gain));
        if (! made)
            throw std::runtime_error (made.error);
        host = made.host;
        engine = static_cast<FakeEngine*> (host->getEngine().get());
    }

    Signal render (const Signal& input, std::size_t hostBlock, const Schedule& schedule = {},
                   InPlace inPlace = InPlace::no)
    {
        return render (input, std::vector<std::size_t> { hostBlock }, schedule, inPlace);
    }

    /** As render, with host blocks of the given lengths, repeated in turn. */
    Signal render (const Signal& input, const std::vector<std::size_t>& hostBlocks, const Schedule& schedule = {},
                   InPlace inPlace = InPlace::no)
    {
        const std::size_t length = input.empty() ? lengthWithoutInput : input[0].size();
        Signal output (config.numOutputChannels, std::vector<float> (length, -7.0f));

        // In place: the input lives in the output buffers, as hosts that
        // process in place deliver it.
        if (inPlace == InPlace::yes)
            for (std::size_t c = 0; c < input.size(); ++c)
                output[c] = input[c];

        LYRChannelArray<float> inView ((unsigned int) input.size());
        LYRChannelArray<float> outView (config.numOutputChannels);
        std::size_t next = 0;
        for (std::size_t start = 0, n = 0; start < length; start += n)
        {
            n = std::min (hostBlocks[next++ % hostBlocks.size()], length - start);
            if (schedule)
                schedule (start, *engine);
            for (unsigned int c = 0; c < inView.getNumChannels(); ++c)
                inView.setChannelPointer (c, inPlace == InPlace::yes ? output[c].data() + start
                                                                     : const_cast<float*> (input[c].data()) + start);
            for (unsigned int c = 0; c < outView.getNumChannels(); ++c)
                outView.setChannelPointer (c, output[c].data() + start);
            host->process (inView, outView, (unsigned int) n, false);
        }
        return output;
    }

    LYRAbstractDSP::HostConfig config;
    std::shared_ptr<LYRPublicDSP> host;
    FakeEngine* engine = nullptr;
    std::size_t lengthWithoutInput = 0; ///< samples to render when the input has no channels
};

/** A schedule that sets parameter `index` to `value` at the block starting at `at`. */
inline HostRig::Schedule setAt (std::size_t at, unsigned int index, float value)
{
    return [=] (std::size_t start, LYRAbstractDSP& e) {
        if (start == at)
            e.setParameter (index, value);
    };
}

/** Runs several schedules in order. */
inline HostRig::Schedule both (HostRig::Schedule a, HostRig::Schedule b)
{
    return [=] (std::size_t start, LYRAbstractDSP& e) {
        a (start, e);
        b (start, e);
    };
}

/** n samples of a fixed pseudo-random signal in -1 .. 1. */
inline std::vector<float> noise (std::size_t n, unsigned int seed = 1)
{
    std::vector<float> x (n);
    unsigned int s = seed * 2654435761u + 12345u;
    for (auto& v : x)
    {
        s = s * 1664525u + 1013904223u;
        v = float (s >> 8) / float (1u << 23) - 1.0f;
    }
    return x;
}

/** The smoothstep curve of a 0 to 1 fade over `length` samples, at sample k. */
inline double fadeWeight (std::size_t k, std::size_t length)
{
    const double t = std::min (1.0, double (k + 1) / double (length));
    return t * t * (3.0 - 2.0 * t);
}
