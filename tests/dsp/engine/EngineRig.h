#pragma once

#include "dsp/engine/LYR0417DSP.h"
#include "dsp/engine/LYR0417Parameters.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

/** Drives a panner engine offline the way the DSP host does: parameters
    handed over before each block, then updateFlags, process, postProcess and
    clearChanges. Parameters set between runs take effect in the next block. */
class EngineRig
{
public:
    struct Signal
    {
        std::vector<float> left, right;
        std::size_t size() const { return left.size(); }
    };

    static LYRAbstractDSP::HostConfig hostConfig (double fs, int blockSize, unsigned int inputs = 2,
                                                  unsigned int outputs = 2)
    {
        LYRAbstractDSP::HostConfig config;
        config.blockSize = blockSize;
        config.sampleRate = fs;
        config.numInputChannels = inputs;
        config.numOutputChannels = outputs;
        config.inputLayout = inputs == 1 ? 0 : 1;
        config.outputLayout = outputs == 1 ? 0 : 1;
        return config;
    }

    /** A new engine, reset as the host resets it after building it. */
    explicit EngineRig (double fs = 48000.0, int blockSize = 512, unsigned int inputs = 2, unsigned int outputs = 2)
        : engine (std::make_unique<LYR0417DSP> (hostConfig (fs, blockSize, inputs, outputs), 0)),
          input (inputs),
          output (outputs)
    {
        engine->reset();
        input.allocate ((unsigned int) blockSize);
        output.allocate ((unsigned int) blockSize);
    }

    LYR0417DSP& dsp() { return *engine; }
    int latency() const { return engine->getReportedLatencySamples(); }
    unsigned int blockSize() const { return (unsigned int) engine->getProcessingBlockSize(); }

    void set (unsigned int index, float plainValue) { pending.emplace_back (index, plainValue); }

    /** Processes the signal in blocks of `block` samples (0: the engine's block size). */
    Signal run (const Signal& in, unsigned int block = 0)
    {
        block = block == 0 ? blockSize() : std::min (block, blockSize());
        Signal out { std::vector<float> (in.size()), std::vector<float> (in.size()) };
        for (std::size_t start = 0; start < in.size(); start += block)
        {
            const auto n = (unsigned int) std::min<std::size_t> (block, in.size() - start);
            std::copy_n (in.left.begin() + (long) start, n, input[0]);
            if (input.getNumChannels() > 1)
                std::copy_n (in.right.begin() + (long) start, n, input[1]);

            processBlock (n);

            std::copy_n (output[0], n, out.left.begin() + (long) start);
            std::copy_n (output[output.getNumChannels() > 1 ? 1 : 0], n, out.right.begin() + (long) start);
        }
        return out;
    }

    /** n samples of constant left and right input. */
    Signal runConstant (float left, float right, std::size_t n, unsigned int block = 0)
    {
        return run ({ std::vector<float> (n, left), std::vector<float> (n, right) }, block);
    }

    static Signal impulse (std::size_t n, std::size_t at, float left, float right)
    {
        Signal s { std::vector<float> (n), std::vector<float> (n) };
        s.left[at] = left;
        s.right[at] = right;
        return s;
    }

    /** The input block the next processBlock() reads (block-size samples per channel). */
    LYRChannelArray<float>& inputBlock() { return input; }

    /** One block of n samples from inputBlock(), with the host's protocol;
        allocates nothing itself. */
    void processBlock (unsigned int n)
    {
        for (const auto& [index, value] : pending)
            engine->setParameter (index, value);
        pending.clear();

        engine->updateFlags();
        engine->process (input, output, nullptr, n, false);
        engine->postProcess (output, n);
        engine->clearChanges();
    }

private:
    std::unique_ptr<LYR0417DSP> engine;
    LYRChannelArray<float> input;
    LYRChannelArray<float> output;
    std::vector<std::pair<unsigned int, float>> pending;
};
