// One block of the processor at its defaults, as a plug-in host runs it but
// without one: stereo, 48 kHz, blocks of 256, through processBlock. Every
// iteration first copies a fresh block of noise into the host buffer, as a
// host does; "Copy" times that copy alone. time_per_frame is ns per stereo
// frame.
//
// The breakdown, each part through its own entry point on the same prepared
// processor:
//   Processor          the whole block: processBlock
//   ProcessorLoad      the same with the processing load measured (editor's
//                      diagnostics open)
//   ProcessorAutomated the same with one parameter moved before every block
//                      (host automation of the glide time, which costs the
//                      engine next to nothing: the values go to the engine)
//   EngineHost         the processor's DSP host alone (its input copy, gains,
//                      dry path for the bypass, the engine)
//   Engine             the engine alone (its float/double conversions and
//                      stages)
//   Conversions        float to double and back for one block, as the engine
//                      converts
//   ParameterScan      reading all 28 parameters for the audio thread and
//                      handing them to the engine, as a block after a change
//                      of every parameter (a preset) does; a block reads only
//                      the parameters marked as changed
//   Copy               one copy of a stereo block of floats
// The processor's own share is Processor - EngineHost, the host's is
// EngineHost - Engine, the engine's arithmetic is Engine - Conversions; the
// processor's copies cost about one Copy each.
//
//   taskset -c 5 bench_processor_block

#include "dsp/buffers/LYRChannelConversion.h"
#include "dsp/host/LYRPublicDSP.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterTable.h"
#include "vector/LYRDenormals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace
{
using juce::KilnAudioProcessor;

constexpr double fs = 48000.0;
constexpr int blockSize = 256;
constexpr int glideTime = 24;

/** Deterministic noise in -0.5 .. 0.5, different on each channel. */
float noiseAt (int channel, int sample)
{
    const auto x = uint32_t (sample) * 2654435761u + uint32_t (channel) * 40503u;
    return float ((x >> 8) & 0xFFFF) / 65535.0f - 0.5f;
}

/** A prepared processor at its defaults, a host buffer and a block of input. */
struct Rig
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnAudioProcessor processor;
    juce::AudioBuffer<float> source { 2, blockSize };
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;

    Rig()
    {
        processor.prepareToPlay (fs, blockSize);
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < blockSize; ++k)
                source.setSample (c, k, noiseAt (c, k));
    }

    void refill()
    {
        for (int c = 0; c < 2; ++c)
            std::copy_n (source.getReadPointer (c), blockSize, buffer.getWritePointer (c));
    }

    LYRChannelArray<float> view()
    {
        auto channels = LYRChannelArray<float> (2);
        for (unsigned int c = 0; c < 2; ++c)
            channels.setChannelPointer (c, buffer.getWritePointer (int (c)));
        return channels;
    }
};

void countFrames (benchmark::State& state)
{
    state.counters["time_per_frame"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                          | benchmark::Counter::kInvert);
}

//==============================================================================
/** Times processBlock, with beforeBlock() run (and timed) before each block. */
template <typename BeforeBlock>
void processBlocks (benchmark::State& state, Rig& rig, BeforeBlock beforeBlock)
{
    for (auto _ : state)
    {
        beforeBlock();
        rig.refill();
        rig.processor.processBlock (rig.buffer, rig.midi);
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
    countFrames (state);
}

void Processor (benchmark::State& state)
{
    Rig rig;
    processBlocks (state, rig, [] {});
}

void ProcessorLoad (benchmark::State& state)
{
    Rig rig;
    rig.processor.getProcessingUsage()->enabled.store (true);
    processBlocks (state, rig, [] {});
}

void ProcessorAutomated (benchmark::State& state)
{
    Rig rig;
    auto& glide = rig.processor.getKilnParameter (glideTime);
    bool longer = false;
    processBlocks (state, rig, [&] {
        longer = ! longer;
        glide.setValue (longer ? 0.4f : 0.3f);
    });
}

void EngineHost (benchmark::State& state)
{
    Rig rig;
    const auto host = rig.processor.getEngineHost();
    auto channels = rig.view();
    for (auto _ : state)
    {
        rig.refill();
        host->process (channels, channels, blockSize, false);
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
    countFrames (state);
}

void Engine (benchmark::State& state)
{
    Rig rig;
    auto& engine = *rig.processor.getEngineHost()->getEngine();
    auto channels = rig.view();
    const vLYR_dazftzSentry denormals;
    for (auto _ : state)
    {
        rig.refill();
        engine.updateFlags();
        engine.process (channels, channels, nullptr, blockSize, false);
        engine.postProcess (channels, blockSize);
        engine.clearChanges();
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
    countFrames (state);
}

void Conversions (benchmark::State& state)
{
    Rig rig;
    auto channels = rig.view();
    LYRChannelArray<double> work (2);
    work.allocate (blockSize);
    for (auto _ : state)
    {
        rig.refill();
        LYRConvertChannels (channels, work, blockSize);
        LYRConvertChannels (work, channels, blockSize);
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
    countFrames (state);
}

void ParameterScan (benchmark::State& state)
{
    Rig rig;
    auto& engine = *rig.processor.getEngineHost()->getEngine();
    for (auto _ : state)
    {
        for (int i = 0; i < KilnAudioProcessor::numParameters; ++i)
        {
            auto& parameter = rig.processor.getKilnParameter (i);
            if (parameterInfoTable.at (size_t (i)).forwardPreviousValue != 0)
                engine.setParameter (unsigned (i), parameter.takePreviousValueForAudio());
            engine.setParameter (unsigned (i), parameter.getValueForAudio());
        }
        engine.clearChanges();
        benchmark::ClobberMemory();
    }
    countFrames (state);
}

void Copy (benchmark::State& state)
{
    Rig rig;
    for (auto _ : state)
    {
        rig.refill();
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
    countFrames (state);
}
} // namespace

BENCHMARK (Processor);
BENCHMARK (ProcessorLoad);
BENCHMARK (ProcessorAutomated);
BENCHMARK (EngineHost);
BENCHMARK (Engine);
BENCHMARK (Conversions);
BENCHMARK (ParameterScan);
BENCHMARK (Copy);

BENCHMARK_MAIN();
