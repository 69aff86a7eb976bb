// The panner engine over 10 s of 48 kHz stereo in 512-sample blocks, with the
// level pan static (nothing glides: cached gains) and gliding (the master pan
// swings back and forth without rest, so the level pan computes its gains per
// sample), in stereo and in dual mono. One iteration is the whole 10 s; the
// rate shown is samples per second of processing time.
//
//   taskset -c 2 bench_panner_engine

#include "dsp/engine/LYR0417DSP.h"
#include "dsp/engine/LYR0417Parameters.h"
#include "vector/LYRDenormals.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double fs = 48000.0;
constexpr unsigned int blockSize = 512;
constexpr unsigned int totalSamples = 480000; // 10 s

enum class Motion
{
    still,
    gliding
};

LYRAbstractDSP::HostConfig stereoConfig()
{
    LYRAbstractDSP::HostConfig config;
    config.blockSize = (int) blockSize;
    config.sampleRate = fs;
    config.numInputChannels = 2;
    config.numOutputChannels = 2;
    config.inputLayout = 1;
    config.outputLayout = 1;
    return config;
}

void fillSine (LYRChannelArray<float>& block)
{
    for (unsigned int k = 0; k < blockSize; ++k)
    {
        block[0][k] = 0.5f * std::sin (0.05f * (float) k);
        block[1][k] = 0.5f * std::cos (0.03f * (float) k);
    }
}

void run (benchmark::State& state, float mode, Motion motion)
{
    LYR0417DSP engine (stereoConfig(), 0);
    engine.reset();
    engine.setParameter (LYR0417Param::LevelPanMode, mode);
    engine.setParameter (LYR0417Param::MasterPan, 60.0f);

    LYRChannelArray<float> input (2), output (2);
    input.allocate (blockSize);
    output.allocate (blockSize);
    fillSine (input);

    const vLYR_dazftzSentry denormals;
    unsigned int blocksDone = 0;
    for (auto _ : state)
    {
        for (unsigned int done = 0; done < totalSamples; done += blockSize)
        {
            // A new master pan target every 100 ms (before the 250 ms glide
            // ends): the pan never rests.
            if (motion == Motion::gliding && blocksDone % 10 == 0)
                engine.setParameter (LYR0417Param::MasterPan, (blocksDone / 10) % 2 == 0 ? -80.0f : 80.0f);

            const unsigned int n = std::min (blockSize, totalSamples - done);
            engine.updateFlags();
            engine.process (input, output, nullptr, n, false);
            engine.postProcess (output, n);
            engine.clearChanges();
            ++blocksDone;
        }
        benchmark::DoNotOptimize (output[0]);
    }
    state.SetItemsProcessed ((int64_t) state.iterations() * totalSamples);
    state.counters["realtime_x"] = benchmark::Counter ((double) totalSamples / fs * (double) state.iterations(),
                                                       benchmark::Counter::kIsRate);
}

void StereoStatic (benchmark::State& state) { run (state, 0.0f, Motion::still); }
void StereoGliding (benchmark::State& state) { run (state, 0.0f, Motion::gliding); }
void DualMonoStatic (benchmark::State& state) { run (state, 1.0f, Motion::still); }
void DualMonoGliding (benchmark::State& state) { run (state, 1.0f, Motion::gliding); }
}

BENCHMARK (StereoStatic)->Unit (benchmark::kMillisecond);
BENCHMARK (StereoGliding)->Unit (benchmark::kMillisecond);
BENCHMARK (DualMonoStatic)->Unit (benchmark::kMillisecond);
BENCHMARK (DualMonoGliding)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
