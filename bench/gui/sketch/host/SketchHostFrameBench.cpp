// The sketch's share of a render pass on the path without OpenGL, and the
// audio thread's cost per block with the editor's sketch registered on the
// meter transport (editor open) and without (editor closed):
//
//   frame:  the blocks of one frame delivered to the goniometer, then
//           renderSketch and compositeSketch onto a window-sized raster
//           frame, at scale 1 and 2 (manual time: the processing that
//           queues the blocks is left out).
//   block:  processBlock of 256 samples at 48 kHz, with and without the
//           sketch's registration (manual time: the delivery, which the
//           render thread does, is left out).
//
//   taskset -c 2 bench_gui_sketch_host

#include "gui/sketch/host/KilnSketchPublic.h"
#include "processor/KilnAudioProcessor.h"

#include "support/StereoTestSignals.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int hostBenchBlockSize = 256;
constexpr double hostBenchSampleRate = 48000.0;

/** A prepared processor fed with noise, and a sketch host with metering
    on, configured with the processor's published configuration and meter
    transport. */
struct HostBenchRig
{
    HostBenchRig()
    {
        processor.prepareToPlay (hostBenchSampleRate, hostBenchBlockSize);
        host.settings.metering.set (1);
        processor.uiParamsForRender.read();
        const auto& published = processor.uiParamsForRender.current();
        host.setAudioParams (published.meterMessaging, ForgeSketchAudioParams::from (published));
    }

    ~HostBenchRig() { processor.releaseResources(); }

    void processOneBlock()
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < hostBenchBlockSize; ++k)
                buffer.setSample (c, k,
                                  swivel_test::stereoSample (swivel_test::StereoSignal::noise, unsigned (c), fed + k));
        processor.processBlock (buffer, midi);
        fed += hostBenchBlockSize;
    }

    juce::KilnAudioProcessor processor;
    KilnSketchPublic host { processor, false };
    juce::AudioBuffer<float> buffer { 2, hostBenchBlockSize };
    juce::MidiBuffer midi;
    int64_t fed = 0;
};

void BM_SketchShareOfAPass (benchmark::State& state)
{
    const float scale = float (state.range (0));
    HostBenchRig rig;
    const int width = int (std::ceil (float (KilnSketchPublic::width) * scale));
    const int height = int (std::ceil (float (KilnSketchPublic::height) * scale));
    std::vector<uint32_t> pixels (size_t (width) * size_t (height));
    const auto surface = SkSurface::MakeRasterDirect (
        SkImageInfo::Make (width, height, kBGRA_8888_SkColorType, kPremul_SkAlphaType), pixels.data(),
        size_t (width) * 4);
    const auto perFrame = int64_t (hostBenchSampleRate / 60.0);
    int64_t frames = 0;
    const auto transport = rig.host.getMeterTransport().lock();
    for (auto _ : state)
    {
        while (rig.fed < (frames + 1) * perFrame)
            rig.processOneBlock();
        ++frames;
        const auto start = std::chrono::steady_clock::now();
        if (transport != nullptr)
            transport->deliverPending();
        rig.host.renderSketch ({ nullptr, scale, true });
        rig.host.compositeSketch (*surface->getCanvas());
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK (BM_SketchShareOfAPass)->Arg (1)->Arg (2)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_AudioBlockWithTheEditor (benchmark::State& state)
{
    const bool open = state.range (0) != 0;
    HostBenchRig rig;
    const auto transport = rig.host.getMeterTransport().lock();
    if (! open && transport != nullptr)
        transport->detach();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        rig.processOneBlock();
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
        if (open && transport != nullptr)
            transport->deliverPending();
    }
    state.SetLabel (open ? "editor open" : "editor closed");
}
BENCHMARK (BM_AudioBlockWithTheEditor)->Arg (1)->Arg (0)->UseManualTime()->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
