// The metering layer sketches per rendered frame, drawn raster:
//
//   goniometer:  the blocks of one frame delivered (3 or 4 of 256 samples at
//                48 kHz, 12 or 13 at 192 kHz), the advance (gain, rotation,
//                mapping) and the draw of its dirty layers (the trace over
//                its afterglow), at scale 1 and 2, for a mono sine (one line)
//                and for uncorrelated noise (thousands of crossing edges).
//                The sketch's per-layer draw budget is 1000/240 ms (4.17 ms).
//   indicators:  the four level meters' targets, advances and bar redraws.
//
//   taskset -c 2 bench_gui_sketch_meters

#include "dsp/meter/MeterMessaging.h"
#include "gui/sketch/meters/LYRGoniometer.h"
#include "gui/sketch/meters/LYRLevelMeter.h"

#include "support/RasterCanvas.h"
#include "support/StereoTestSignals.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

namespace
{
constexpr float frameStep = 1.0f / 60.0f;

void BM_GoniometerFrame (benchmark::State& state)
{
    const float scale = float (state.range (0));
    const double sampleRate = double (state.range (1));
    const auto signal = state.range (2) == 0 ? swivel_test::StereoSignal::mono : swivel_test::StereoSignal::noise;
    auto params = ForgeSketchAudioParams::defaultRecord();
    params.sampleRate = sampleRate;
    LYRGoniometer goniometer (4, params);
    swivel_test::RasterCanvas raster (int (54 * scale), int (54 * scale));
    raster.canvas()->scale (scale, scale);

    MeterMessaging::AudioBlock block (2, 256);
    block.numSamples = 256;
    int64_t fed = 0;
    const auto perFrame = int64_t (sampleRate / 60.0);
    int64_t frames = 0;
    for (auto _ : state)
    {
        while (fed < (frames + 1) * perFrame)
        {
            for (unsigned int c = 0; c < 2; ++c)
                for (unsigned int k = 0; k < 256; ++k)
                    block.buffer[c][k] = swivel_test::stereoSample (signal, c, fed + k);
            goniometer.handleMeterData (block);
            fed += 256;
        }
        ++frames;
        goniometer.advance (frameStep);
        goniometer.drawAll (raster.canvas(), false);
    }
    state.counters["samples"] = double (goniometer.getTrace().getSampleCount());
}

void BM_IndicatorsFrame (benchmark::State& state)
{
    const float scale = float (state.range (0));
    std::array<std::unique_ptr<LYRLevelMeter>, 4> meters;
    std::array<std::unique_ptr<swivel_test::RasterCanvas>, 4> rasters;
    for (int k = 0; k < 4; ++k)
    {
        meters[std::size_t (k)] = std::make_unique<LYRLevelMeter> (k, LYRLevelMeter::ColorPreset::standard);
        meters[std::size_t (k)]->ballistics = false;
        rasters[std::size_t (k)] = std::make_unique<swivel_test::RasterCanvas> (int (std::ceil (98 * scale)), int (std::ceil (198 * scale)));
        rasters[std::size_t (k)]->canvas()->scale (scale, scale);
    }
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (std::size_t k = 0; k < 4; ++k)
        {
            meters[k]->target = float ((frame * 7 + int (k) * 13) % 100);
            meters[k]->offset = { frame % 2 == 0 ? 4.0f : -4.0f, 0.0f };
            meters[k]->advance (frameStep);
            meters[k]->advance (frameStep);
            meters[k]->drawAll (rasters[k]->canvas(), false);
        }
    }
}
} // namespace

BENCHMARK (BM_GoniometerFrame)
    ->ArgNames ({ "scale", "rate", "noise" })
    ->ArgsProduct ({ { 1, 2 }, { 48000, 192000 }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_IndicatorsFrame)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
