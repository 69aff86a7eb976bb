// The panner engine at 48 kHz.
//
// Level pan alone, over 10 s in 512-sample blocks, static (nothing glides:
// cached gains) and gliding (the master pan swings back and forth without
// rest, so the level pan computes its gains per sample), in stereo and in dual
// mono. One iteration is the whole 10 s; the rate shown is samples per second
// of processing time.
//
// All four methods on (level, delay 8x, spectral, phase 2x), over 1 s, in
// blocks of 32, 64, 256 and 1024 samples (the engine prepared for that size):
// steady (nothing glides after the first block) and gliding (every 100 ms new
// targets for the master pan, the four amounts, the delay factor, the trims,
// the width and the flips, so that every value glides all the time). The
// counter time_per_frame is the processing time per stereo sample frame.
//
// All four methods steady once more, through the DSP host as the plug-in runs
// the engine: the host's copy of the input (where samples that are not finite
// numbers become silence), its gains at 0 dB and its bypass on top.
//
// The settings the plug-in is compared with its peers at (blocks of 256, 1 s
// per iteration): the defaults; level and delay pan with the pan at +50 %;
// all four methods at 100 % with the pan at +50 %; each held, and the
// defaults and all four methods with the master pan gliding (a new target
// every block along a triangle from -100 % to +100 % and back in 2 s).
//
//   taskset -c 2 bench_panner_engine

#include "dsp/engine/LYR0417DSP.h"
#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/host/LYRPublicDSP.h"
#include "vector/LYRDenormals.h"
#include "vector/LYRTierChoice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

void fillSine (LYRChannelArray<float>& block, unsigned int n)
{
    for (unsigned int k = 0; k < n; ++k)
    {
        block[0][k] = 0.5f * std::sin (0.05f * (float) k);
        block[1][k] = 0.5f * std::cos (0.03f * (float) k);
    }
}

/** One block with the DSP host's protocol. */
void processOneBlock (LYR0417DSP& engine, const LYRChannelArray<float>& input, LYRChannelArray<float>& output,
                      unsigned int n)
{
    engine.updateFlags();
    engine.process (input, output, nullptr, n, false);
    engine.postProcess (output, n);
    engine.clearChanges();
}

/** Items and the time_per_frame counter for `frames` stereo frames per iteration. */
void countFrames (benchmark::State& state, unsigned int frames)
{
    state.SetItemsProcessed ((int64_t) state.iterations() * frames);
    state.counters["time_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsIterationInvariantRate
                                                                       | benchmark::Counter::kInvert);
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
    fillSine (input, blockSize);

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
            processOneBlock (engine, input, output, n);
            ++blocksDone;
        }
        benchmark::DoNotOptimize (output[0]);
    }
    state.SetItemsProcessed ((int64_t) state.iterations() * totalSamples);
    state.counters["realtime_x"] = benchmark::Counter ((double) totalSamples / fs * (double) state.iterations(),
                                                       benchmark::Counter::kIsRate);
}

//==============================================================================
LYRAbstractDSP::HostConfig stereoConfig (unsigned int block)
{
    LYRAbstractDSP::HostConfig config = stereoConfig();
    config.blockSize = (int) block;
    return config;
}

void setAllMethodsOn (LYR0417DSP& engine)
{
    using namespace LYR0417Param;
    engine.setParameter (MasterPan, 60.0f);
    engine.setParameter (LevelPanAmt, 100.0f);
    engine.setParameter (DelayPanAmt, 100.0f);
    engine.setParameter (DelayPanMult, 3.0f);
    engine.setParameter (SpectralPanAmt, 100.0f);
    engine.setParameter (PhasePanAmt, 100.0f);
    engine.setParameter (PhasePanMult, 1.0f);
}

/** New targets for everything that glides; alternating so nothing rests. */
void retargetEverything (LYR0417DSP& engine, unsigned int step)
{
    using namespace LYR0417Param;
    const bool even = step % 2 == 0;
    engine.setParameter (MasterPan, even ? -80.0f : 80.0f);
    engine.setParameter (LevelPanAmt, even ? 60.0f : 100.0f);
    engine.setParameter (DelayPanAmt, even ? 50.0f : 100.0f);
    engine.setParameter (DelayPanMult, even ? 2.0f : 4.0f);
    engine.setParameter (SpectralPanAmt, even ? 40.0f : 90.0f);
    engine.setParameter (PhasePanAmt, even ? 30.0f : 100.0f);
    engine.setParameter (LeftTrim, even ? -3.0f : 2.0f);
    engine.setParameter (RightTrim, even ? 1.0f : -2.0f);
    engine.setParameter (StereoWidth, even ? 150.0f : 70.0f);
    engine.setParameter (FlipLR, step % 4 < 2 ? 0.0f : 1.0f);
    engine.setParameter (SpectralPanFlip, step % 6 < 3 ? 0.0f : 1.0f);
}

void runAllMethods (benchmark::State& state, Motion motion, unsigned int block, unsigned int frames)
{
    constexpr unsigned int retargetEvery = 4800; // 100 ms

    LYR0417DSP engine (stereoConfig (block), 0);
    engine.reset();
    setAllMethodsOn (engine);

    LYRChannelArray<float> input (2), output (2);
    input.allocate (block);
    output.allocate (block);
    fillSine (input, block);

    const vLYR_dazftzSentry denormals;
    unsigned int sinceRetarget = 0, step = 0;
    for (auto _ : state)
    {
        for (unsigned int done = 0; done < frames; done += block)
        {
            if (motion == Motion::gliding && sinceRetarget >= retargetEvery)
            {
                retargetEverything (engine, step++);
                sinceRetarget = 0;
            }
            const unsigned int n = std::min (block, frames - done);
            processOneBlock (engine, input, output, n);
            sinceRetarget += n;
        }
        benchmark::DoNotOptimize (output[0]);
    }
    countFrames (state, frames);
}

//==============================================================================
enum class PeerSettings
{
    defaults,
    levelAndDelay,
    allFour
};

void applyPeerSettings (LYR0417DSP& engine, PeerSettings settings)
{
    using namespace LYR0417Param;
    if (settings == PeerSettings::defaults)
        return;
    engine.setParameter (MasterPan, 50.0f);
    engine.setParameter (DelayPanAmt, 100.0f);
    if (settings == PeerSettings::allFour)
    {
        engine.setParameter (SpectralPanAmt, 100.0f);
        engine.setParameter (PhasePanAmt, 100.0f);
    }
}

/** The master pan in % at frame k of a triangle from -100 % to +100 % and back in 2 s. */
float trianglePan (unsigned long long k)
{
    const double period = 2.0 * fs;
    const double phase = std::fmod ((double) k, period) / period;
    return (float) (phase < 0.5 ? -100.0 + 400.0 * phase : 300.0 - 400.0 * phase);
}

void runPeerSettings (benchmark::State& state, PeerSettings settings, Motion motion)
{
    constexpr unsigned int block = 256;
    constexpr unsigned int frames = 48000; // 1 s

    LYR0417DSP engine (stereoConfig (block), 0);
    engine.reset();
    applyPeerSettings (engine, settings);

    LYRChannelArray<float> input (2), output (2);
    input.allocate (block);
    output.allocate (block);
    fillSine (input, block);

    const vLYR_dazftzSentry denormals;
    unsigned long long position = 0;
    for (auto _ : state)
    {
        for (unsigned int done = 0; done < frames; done += block)
        {
            if (motion == Motion::gliding)
                engine.setParameter (LYR0417Param::MasterPan, trianglePan (position));
            processOneBlock (engine, input, output, block);
            position += block;
        }
        benchmark::DoNotOptimize (output[0]);
    }
    countFrames (state, frames);
}

void AllMethodsSteadyInTheHost (benchmark::State& state)
{
    const auto block = (unsigned int) state.range (0);
    constexpr unsigned int frames = 48000; // 1 s

    auto made = LYRPublicDSP::create (stereoConfig (block), [] (const LYRAbstractDSP::HostConfig& config) {
        return std::make_shared<LYR0417DSP> (config, 0u);
    });
    if (! made)
    {
        state.SkipWithError (made.error.c_str());
        return;
    }
    auto& host = *made.host;
    setAllMethodsOn (static_cast<LYR0417DSP&> (*host.getEngine()));

    std::vector<float> left (block), right (block), outLeft (block), outRight (block);
    for (unsigned int k = 0; k < block; ++k)
    {
        left[k] = 0.5f * std::sin (0.05f * (float) k);
        right[k] = 0.5f * std::cos (0.03f * (float) k);
    }
    LYRChannelArray<float> input (2), output (2);
    input.setChannelPointer (0, left.data());
    input.setChannelPointer (1, right.data());
    output.setChannelPointer (0, outLeft.data());
    output.setChannelPointer (1, outRight.data());

    for (auto _ : state)
    {
        for (unsigned int done = 0; done < frames; done += block)
            host.process (input, output, std::min (block, frames - done), false);
        benchmark::DoNotOptimize (outLeft.data());
    }
    state.SetItemsProcessed ((int64_t) state.iterations() * frames);
    state.counters["time_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsIterationInvariantRate
                                                                       | benchmark::Counter::kInvert);
}

void StereoStatic (benchmark::State& state) { run (state, 0.0f, Motion::still); }
void StereoGliding (benchmark::State& state) { run (state, 0.0f, Motion::gliding); }
void DualMonoStatic (benchmark::State& state) { run (state, 1.0f, Motion::still); }
void DualMonoGliding (benchmark::State& state) { run (state, 1.0f, Motion::gliding); }
void AllMethodsSteady (benchmark::State& state) { runAllMethods (state, Motion::still, (unsigned int) state.range (0), 48000); }
void AllMethodsGliding (benchmark::State& state) { runAllMethods (state, Motion::gliding, (unsigned int) state.range (0), 48000); }

/** The kernel tiers, installed one at a time for the run below. */
struct TierToInstall
{
    const char* name;
    int level;
    bool fma;
};
const TierToInstall tiersToInstall[] = { { "SSE41", 5, false }, { "AVX", 7, false }, { "AVXFMA", 7, true }, { "AVX2FMA", 8, true }, { "AVX512F", 9, true } };

/** All four methods gliding over 10 s in 512-sample blocks, with the tier of
    the argument installed before the engine is made; a tier the processor
    cannot run is skipped. */
void AllMethodsGlidingTenSecondsOnTier (benchmark::State& state)
{
    const TierToInstall& tier = tiersToInstall[state.range (0)];
    if (! vLYR_vSSETestInit (tier.level, tier.fma))
    {
        state.SkipWithError ("this processor cannot run the tier");
        return;
    }
    state.SetLabel (tier.name);
    runAllMethods (state, Motion::gliding, blockSize, totalSamples);
    vLYR_wrapperReset();
}
void PeerDefaultsHeld (benchmark::State& state) { runPeerSettings (state, PeerSettings::defaults, Motion::still); }
void PeerDefaultsPanGliding (benchmark::State& state) { runPeerSettings (state, PeerSettings::defaults, Motion::gliding); }
void PeerLevelDelayHeld (benchmark::State& state) { runPeerSettings (state, PeerSettings::levelAndDelay, Motion::still); }
void PeerAllFourHeld (benchmark::State& state) { runPeerSettings (state, PeerSettings::allFour, Motion::still); }
void PeerAllFourPanGliding (benchmark::State& state) { runPeerSettings (state, PeerSettings::allFour, Motion::gliding); }
}

BENCHMARK (StereoStatic)->Unit (benchmark::kMillisecond);
BENCHMARK (StereoGliding)->Unit (benchmark::kMillisecond);
BENCHMARK (DualMonoStatic)->Unit (benchmark::kMillisecond);
BENCHMARK (DualMonoGliding)->Unit (benchmark::kMillisecond);
BENCHMARK (AllMethodsSteady)->Arg (32)->Arg (64)->Arg (256)->Arg (1024)->Unit (benchmark::kMillisecond);
BENCHMARK (AllMethodsGliding)->Arg (32)->Arg (64)->Arg (256)->Arg (1024)->Unit (benchmark::kMillisecond);
BENCHMARK (AllMethodsGlidingTenSecondsOnTier)->DenseRange (0, 4)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions (5);
BENCHMARK (AllMethodsSteadyInTheHost)->Arg (32)->Arg (256)->Arg (1024)->Unit (benchmark::kMillisecond);
BENCHMARK (PeerDefaultsHeld)->Unit (benchmark::kMillisecond);
BENCHMARK (PeerDefaultsPanGliding)->Unit (benchmark::kMillisecond);
BENCHMARK (PeerLevelDelayHeld)->Unit (benchmark::kMillisecond);
BENCHMARK (PeerAllFourHeld)->Unit (benchmark::kMillisecond);
BENCHMARK (PeerAllFourPanGliding)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
