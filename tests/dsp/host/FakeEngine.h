#pragma once

// A small engine for testing the DSP host on its own: every output channel is
// an input channel (a one-channel input feeds all) delayed by a declared
// latency and scaled by a fixed gain. It records what the host did to it:
// the last block's input, the calls of the per-block protocol, the largest
// block it was given and the floating-point control word during process().
// It never allocates after construction.

#include "dsp/framework/LYRAbstractDSP.h"

#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

class FakeEngine : public LYRAbstractDSP
{
public:
    enum class Call
    {
        updateFlags,
        process,
        postProcess,
        clearChanges
    };

    static constexpr unsigned int numRecords = 28;

    static std::vector<float> defaults (unsigned int count = numRecords)
    {
        std::vector<float> values (count, 0.0f);
        if (count > 0)
            values[0] = 1.0f; // powered on
        return values;
    }

    FakeEngine (const HostConfig& config, int latency, float gain, unsigned int parameterCount = numRecords)
        : LYRAbstractDSP (config, 0, defaults (parameterCount), 0, 5, nullptr, nullptr),
          gain (gain),
          delay ((unsigned int) std::max (latency, 0))
    {
        declareLatency (latency);
        history.assign (config.numOutputChannels, std::vector<float> (std::max (delay, 1u), 0.0f));
        historyPosition.assign (config.numOutputChannels, 0);
        lastInput.assign (config.numInputChannels, std::vector<float> ((std::size_t) config.blockSize, 0.0f));
    }

    void process (const LYRChannelArray<float>& input, LYRChannelArray<float>& output,
                  const LYRChannelArray<float>*, unsigned int n, bool) override
    {
        log (Call::process);
        csrInProcess = _mm_getcsr();
        largestBlock = std::max (largestBlock, n);
        lastBlock = n;
        if (numProcessCalls < powerChanged.size())
            powerChanged[numProcessCalls] = getParameter (0).changed;
        ++numProcessCalls;

        for (unsigned int c = 0; c < input.getNumChannels(); ++c)
            std::copy_n (input[c], n, lastInput[c].data());

        for (unsigned int c = 0; c < output.getNumChannels(); ++c)
        {
            const float* in = input.getNumChannels() == 0 ? nullptr : input[std::min (c, input.getNumChannels() - 1)];
            for (unsigned int k = 0; k < n; ++k)
                output[c][k] = gain * delayed (c, in != nullptr ? in[k] : 0.0f);
        }
    }

    void postProcess (LYRChannelArray<float>& out, unsigned int n) override
    {
        log (Call::postProcess);
        LYRAbstractDSP::postProcess (out, n);
    }

    void updateFlags() override
    {
        log (Call::updateFlags);
        LYRAbstractDSP::updateFlags();
    }

    void clearChanges() override
    {
        log (Call::clearChanges);
        LYRAbstractDSP::clearChanges();
    }

    void reset() override
    {
        for (auto& h : history)
            std::fill (h.begin(), h.end(), 0.0f);
        std::fill (historyPosition.begin(), historyPosition.end(), 0u);
        ++resets;
        LYRAbstractDSP::reset();
    }

    void forgetCalls()
    {
        numCalls = 0;
        numProcessCalls = 0;
    }

    float gain;
    unsigned int delay;
    std::vector<std::vector<float>> lastInput;
    std::array<Call, 64> calls {};
    std::size_t numCalls = 0;
    unsigned int largestBlock = 0;
    unsigned int lastBlock = 0;
    unsigned int csrInProcess = 0;
    std::array<bool, 16> powerChanged {}; ///< the power record's changed flag, per process() call
    std::size_t numProcessCalls = 0;
    int resets = 0;

private:
    void log (Call call)
    {
        if (numCalls < calls.size())
            calls[numCalls++] = call;
    }

    float delayed (unsigned int channel, float x)
    {
        if (delay == 0)
            return x;
        auto& ring = history[channel];
        auto& position = historyPosition[channel];
        const float y = ring[position];
        ring[position] = x;
        position = (position + 1) % delay;
        return y;
    }

    std::vector<std::vector<float>> history;
    std::vector<unsigned int> historyPosition;
};
