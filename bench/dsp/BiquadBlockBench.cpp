// The biquad block steady (one cascade) and while crossfading a coefficient
// change (two cascades and the mix), per sample.
//
//   taskset -c 2 bench_biquad_block

#include "dsp/blocks/LYRBiquad.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Times repeated process() calls on one buffer, either with fixed coefficients or with a new peak
// design loaded whenever the previous crossfade has ended.
constexpr double fs = 48000.0;

void designPeak (LYRBiquad<double>& b, double gainDb)
{
    const unsigned n = LYRBiquad<double>::design (b.sections, peaking, false, fs, 1000.0, gainDb, 0.7, 0);
    b.loadSections (n);
}

void run (benchmark::State& state, bool crossfading)
{
    const auto blockSize = unsigned (state.range (0));
    LYRBiquad<double> block ({ int (blockSize), fs, nullptr, 1 }, 2, true);
    designPeak (block, 3.0);
    std::vector<double> samples (blockSize, 0.25);
    // Runs one block before timing starts, so the first block after the initial load isn't
    // measured.
    block.process (samples.data(), blockSize);

    double gain = 3.0;
    for (auto _ : state)
    {
        // Waiting for the fade to end avoids reloading mid-fade; flipping the gain (3, -3, 3 dB)
        // makes each design differ from the last.
        if (crossfading && ! block.isCrossfading())
        {
            gain = -gain;
            designPeak (block, gain);
        }
        block.process (samples.data(), blockSize);
        benchmark::DoNotOptimize (samples.data());
    }
    // Counts samples, not blocks: 1000 iterations of 64 give 64000 items, so rates compare across
    // block sizes.
    state.SetItemsProcessed (int64_t (state.iterations()) * blockSize);
}

void steady (benchmark::State& state) { run (state, false); }
void crossfading (benchmark::State& state) { run (state, true); }
}

BENCHMARK (steady)->Arg (64)->Arg (512);
BENCHMARK (crossfading)->Arg (64)->Arg (512);

BENCHMARK_MAIN();
