// The DSP host around an engine, per stereo frame at 48 kHz: input copy,
// gains, dry delay and bypass, the per-block protocol and the denormal guard.
//
//   steady:   powered on, both gains at 0 dB, nothing gliding
//   gliding:  both gains retargeted every block and the power toggled every
//             block, so the gains always glide and the bypass always fades
//
// The engine here only copies its input (latency 5, like the panner at
// 48 kHz), so the figures are the host's own cost; the panner engine adds
// its own on top.
// "load" is the share of one core that real time at 48 kHz takes (1 = 100 %).
//
//   taskset -c 2 bench_dsp_host

#include "dsp/host/LYRPublicDSP.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr double fs = 48000.0;
constexpr int latency = 5;

class PassThroughEngine : public LYRAbstractDSP
{
public:
    explicit PassThroughEngine (const HostConfig& config)
        : LYRAbstractDSP (config, 0, defaults(), 0, 5, nullptr, nullptr)
    {
        declareLatency (latency);
    }

    void process (const LYRChannelArray<float>& input, LYRChannelArray<float>& output,
                  const LYRChannelArray<float>*, unsigned int n, bool) override
    {
        for (unsigned int c = 0; c < output.getNumChannels(); ++c)
            std::copy_n (input[std::min (c, input.getNumChannels() - 1)], n, output[c]);
    }

private:
    static std::vector<float> defaults()
    {
        std::vector<float> values (28, 0.0f);
        values[0] = 1.0f;
        return values;
    }
};

void run (benchmark::State& state, bool gliding)
{
    const auto blockSize = unsigned (state.range (0));
    LYRAbstractDSP::HostConfig config;
    config.blockSize = int (blockSize);
    config.sampleRate = fs;
    config.numInputChannels = 2;
    config.numOutputChannels = 2;

    auto made = LYRPublicDSP::create (config, [] (const auto& c) { return std::make_shared<PassThroughEngine> (c); });
    if (! made)
    {
        state.SkipWithError (made.error.c_str());
        return;
    }
    auto& host = *made.host;
    auto& engine = *host.getEngine();

    std::vector<float> left (blockSize, 0.25f), right (blockSize, -0.25f);
    LYRChannelArray<float> view (2);
    view.setChannelPointer (0, left.data());
    view.setChannelPointer (1, right.data());

    float db = 6.0f;
    float power = 1.0f;
    for (auto _ : state)
    {
        if (gliding)
        {
            db = -db;
            power = 1.0f - power;
            engine.setParameter (LYRPublicDSP::inputGainDb, db);
            engine.setParameter (LYRPublicDSP::outputGainDb, -db);
            engine.setParameter (LYRPublicDSP::masterOnOff, power);
        }
        host.process (view, view, blockSize, false); // in place, as hosts do
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    const double frames = double (state.iterations()) * blockSize;
    state.SetItemsProcessed (int64_t (frames));
    // Rates inverted: CPU time per frame (in ns), and per second of audio at fs.
    const auto inverseRate = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    state.counters["ns_per_frame"] = benchmark::Counter (frames * 1e-9, inverseRate);
    state.counters["load"] = benchmark::Counter (frames / fs, inverseRate);
}

void steady (benchmark::State& state) { run (state, false); }
void gliding (benchmark::State& state) { run (state, true); }
}

BENCHMARK (steady)->Arg (64)->Arg (256);
BENCHMARK (gliding)->Arg (64)->Arg (256);

BENCHMARK_MAIN();
