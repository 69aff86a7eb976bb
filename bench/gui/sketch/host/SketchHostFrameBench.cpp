// The sketch's share of a render pass, and the audio thread's cost per block
// with the editor's sketch registered on the meter transport (editor open)
// and without (editor closed):
//
//   frame:  the blocks of one frame delivered to the goniometer, then
//           renderSketch and compositeSketch, at scale 1 and 2 (manual time:
//           the processing that queues the blocks is left out), on the GL
//           path (OpenGL without a window, Mesa's software rasteriser when
//           there is no GPU; the layers drawn raster and uploaded, then
//           composited onto a window-sized framebuffer; glFinish timed) and on
//           the CPU path (composited onto a window-sized raster frame).
//   block:  processBlock of 256 samples at 48 kHz, paced at the audio rate,
//           the input filled before the timing. With the editor open a
//           thread standing for its render thread delivers the queued blocks
//           and draws the sketch raster once per 60 Hz frame, as the editor
//           does; closed, the transport is detached and nothing draws.
//           Reported: the mean (manual time) and the median and 99th
//           percentile per block.
//
//   taskset -c 2,3 bench_gui_sketch_host

#include "gui/foundation/gpu/KilnGLFunctions.h"
#include "gui/foundation/gpu/KilnRenderTarget.h"
#include "gui/sketch/host/KilnSketchPublic.h"
#include "processor/KilnAudioProcessor.h"

#include "support/GLTestContext.h"
#include "support/StereoTestSignals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using HostBenchClock = std::chrono::steady_clock;

constexpr int hostBenchBlockSize = 256;
constexpr double hostBenchSampleRate = 48000.0;
constexpr int hostBenchBlocksPerCase = 1500;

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

    void fillBlock()
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < hostBenchBlockSize; ++k)
                buffer.setSample (c, k,
                                  swivel_test::stereoSample (swivel_test::StereoSignal::noise, unsigned (c), fed + k));
        fed += hostBenchBlockSize;
    }

    void processOneBlock()
    {
        fillBlock();
        processor.processBlock (buffer, midi);
    }

    juce::KilnAudioProcessor processor;
    KilnSketchPublic host { processor, false };
    juce::AudioBuffer<float> buffer { 2, hostBenchBlockSize };
    juce::MidiBuffer midi;
    int64_t fed = 0;
};

int sketchPixels (int units, float scale)
{
    return int (std::ceil (float (units) * scale));
}

/** A window-sized raster frame for the CPU path. */
struct HostBenchRasterFrame
{
    explicit HostBenchRasterFrame (float scale)
        : width (sketchPixels (KilnSketchPublic::width, scale)),
          height (sketchPixels (KilnSketchPublic::height, scale)),
          pixels (size_t (width) * size_t (height)),
          surface (SkSurface::MakeRasterDirect (
              SkImageInfo::Make (width, height, kBGRA_8888_SkColorType, kPremul_SkAlphaType), pixels.data(),
              size_t (width) * 4))
    {
    }

    int width, height;
    std::vector<uint32_t> pixels;
    sk_sp<SkSurface> surface;
};

/** Times what the render thread does for the sketch in one frame: the
    blocks queued since the last frame delivered, then draw(). The first
    frame (surfaces made, every layer drawn) is left out. */
template <typename Draw>
void timeSketchFrames (benchmark::State& state, HostBenchRig& rig, Draw draw)
{
    const auto perFrame = int64_t (hostBenchSampleRate / 60.0);
    int64_t frames = 0;
    const auto transport = rig.host.getMeterTransport().lock();
    const auto frame = [&] {
        while (rig.fed < (frames + 1) * perFrame)
            rig.processOneBlock();
        ++frames;
        const auto start = HostBenchClock::now();
        if (transport != nullptr)
            transport->deliverPending();
        draw();
        return std::chrono::duration<double> (HostBenchClock::now() - start).count();
    };
    frame();
    for (auto _ : state)
        state.SetIterationTime (frame());
}

void BM_SketchShareOfAPassCPU (benchmark::State& state)
{
    const float scale = float (state.range (0));
    HostBenchRig rig;
    HostBenchRasterFrame frame (scale);
    timeSketchFrames (state, rig, [&] {
        rig.host.renderSketch ({ nullptr, scale, true });
        rig.host.compositeSketch (*frame.surface->getCanvas());
    });
}
BENCHMARK (BM_SketchShareOfAPassCPU)->ArgName ("scale")->Arg (1)->Arg (2)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_SketchShareOfAPassGL (benchmark::State& state)
{
    const float scale = float (state.range (0));
    swivel_test::GLTestContext gl;
    if (! gl.isCurrent())
        return state.SkipWithError (gl.problem().c_str());
    loadKilnGLFunctions (&swivel_test::GLTestContext::loader);
    const int width = sketchPixels (KilnSketchPublic::width, scale);
    const int height = sketchPixels (KilnSketchPublic::height, scale);
    auto target = KilnRenderTarget::makeLayer ({}, { float (width), float (height) });
    kilnGL().glBindFramebuffer (GL_FRAMEBUFFER, target->framebufferId);
    kilnGL().glViewport (0, 0, width, height);
    kilnGL().glEnable (GL_BLEND);
    const auto finish = swivel_test::GLTestContext::function<void (*)()> ("glFinish");
    {
        HostBenchRig rig;
        timeSketchFrames (state, rig, [&] {
            rig.host.renderSketch ({ &swivel_test::GLTestContext::loader, scale, true });
            rig.host.compositeSketch();
            finish();
        });
        rig.host.releaseGLResources();
    }
    target->release();
}
BENCHMARK (BM_SketchShareOfAPassGL)->ArgName ("scale")->Arg (1)->Arg (2)->UseManualTime()->Unit (benchmark::kMillisecond);

//==============================================================================
/** Stands for the editor's render thread: once per 60 Hz frame, the queued
    blocks delivered and the sketch drawn raster at scale 1. */
class HostBenchRenderThread
{
public:
    explicit HostBenchRenderThread (HostBenchRig& rig) : frame (1.0f)
    {
        thread = std::thread ([this, &rig] { run (rig); });
    }

    ~HostBenchRenderThread()
    {
        running.store (false);
        thread.join();
    }

    HostBenchRenderThread (const HostBenchRenderThread&) = delete;
    HostBenchRenderThread& operator= (const HostBenchRenderThread&) = delete;

private:
    void run (HostBenchRig& rig)
    {
        const auto transport = rig.host.getMeterTransport().lock();
        const auto period = std::chrono::microseconds (16667);
        auto next = HostBenchClock::now();
        while (running.load())
        {
            if (transport != nullptr)
                transport->deliverPending();
            rig.host.renderSketch ({ nullptr, 1.0f, true });
            rig.host.compositeSketch (*frame.surface->getCanvas());
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    HostBenchRasterFrame frame;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** The mean per block through the manual time, and the median and 99th
    percentile as counters (microseconds). */
void reportBlockTimes (benchmark::State& state, std::vector<double>& seconds)
{
    std::sort (seconds.begin(), seconds.end());
    const auto at = [&seconds] (double fraction) {
        return seconds.empty() ? 0.0 : 1.0e6 * seconds[size_t (fraction * double (seconds.size() - 1))];
    };
    state.counters["median_us"] = at (0.5);
    state.counters["p99_us"] = at (0.99);
}

void BM_AudioBlockWithTheEditor (benchmark::State& state)
{
    const bool open = state.range (0) != 0;
    HostBenchRig rig;
    const auto transport = rig.host.getMeterTransport().lock();
    if (! open && transport != nullptr)
        transport->detach();
    std::unique_ptr<HostBenchRenderThread> renderThread;
    if (open)
        renderThread = std::make_unique<HostBenchRenderThread> (rig);

    std::vector<double> seconds;
    seconds.reserve (hostBenchBlocksPerCase);
    const auto period = std::chrono::duration_cast<HostBenchClock::duration> (
        std::chrono::duration<double> (hostBenchBlockSize / hostBenchSampleRate));
    auto next = HostBenchClock::now();
    for (auto _ : state)
    {
        rig.fillBlock();
        const auto start = HostBenchClock::now();
        rig.processor.processBlock (rig.buffer, rig.midi);
        const double elapsed = std::chrono::duration<double> (HostBenchClock::now() - start).count();
        state.SetIterationTime (elapsed);
        seconds.push_back (elapsed);
        next += period;
        std::this_thread::sleep_until (next);
    }
    renderThread.reset();
    reportBlockTimes (state, seconds);
    state.SetLabel (open ? "editor open" : "editor closed");
}
BENCHMARK (BM_AudioBlockWithTheEditor)
    ->ArgName ("open")
    ->Arg (1)
    ->Arg (0)
    ->Iterations (hostBenchBlocksPerCase)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
