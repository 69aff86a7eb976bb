// Reading a pasted preset URL on the message thread: a typical URL (ten
// parameters away from their defaults) and hostile texts of growing size,
// up to a megabyte, whose time should grow linearly with their length.
//
//   taskset -c 2 bench_preset_url

#include "model/presets/KilnPresetURL.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void BM_ReadTypicalPresetURL (benchmark::State& state)
{
    const std::string url = KilnPresetURL::address()
                            + "?mp=-30&lpa=40&lpf=1&dpa=25&dpm=2.5&spa=60&ppa=10&lt=-3.5&rt=1.25&sw=150";
    for (auto _ : state)
        benchmark::DoNotOptimize (KilnPresetURL::read (url));
}
BENCHMARK (BM_ReadTypicalPresetURL);

void BM_ReadHostilePresetText (benchmark::State& state)
{
    std::string text = "x?";
    while (text.size() < size_t (state.range (0)))
        text += "mp=1e39&lpa=nan&\"zz?\"=\x01&mp:3/";
    for (auto _ : state)
        benchmark::DoNotOptimize (KilnPresetURL::read (text));
    state.SetBytesProcessed (int64_t (state.iterations()) * int64_t (text.size()));
}
BENCHMARK (BM_ReadHostilePresetText)->RangeMultiplier (4)->Range (1 << 10, 1 << 20)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
