// Renders test signals through the DSP host and the panner engine with each
// factory preset and prints what each preset does to them: the level of
// each side, the balance of the lows and of the highs, the time difference
// between the sides, their correlation, and the level of the mono sum. This
// is how the factory presets were chosen and how their notes were checked.
//
//   swivel-measure-factory-presets

#include "FactoryPresetList.h"

#include "dsp/engine/LYR0417DSP.h"
#include "dsp/host/LYRPublicDSP.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr std::size_t length = 48000;
constexpr std::size_t settle = 4096; // latency, filter crossfades
// Also trims the end of each sum in dot, so a lag of up to 96 samples stays inside the buffer. It
// must stay below settle.
constexpr int maxLag = 96;           // 2 ms

using Channels = std::vector<std::vector<float>>;

// A linear congruential generator that relies on unsigned wraparound. The top 24 bits convert to
// float exactly and map to -0.25 up to just under 0.25. Equal seeds give equal samples, so runs
// can be compared.
std::vector<float> noise (std::uint32_t seed)
{
    std::vector<float> samples (length);
    for (auto& sample : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = 0.25f * (static_cast<float> (seed >> 8) / 8388608.0f - 1.0f);
    }
    return samples;
}

// Builds a new host for each call, so no filter or delay state carries over from the preset
// before. A failed creation ends the program with status 1.
Channels render (const FactoryPreset& preset, const Channels& input)
{
    LYRAbstractDSP::HostConfig config;
    config.blockSize = blockSize;
    config.sampleRate = sampleRate;
    config.numInputChannels = static_cast<unsigned int> (input.size());
    config.numOutputChannels = 2;
    config.inputLayout = input.size() == 1 ? 0 : 1;
    config.outputLayout = 1;

    auto creation = LYRPublicDSP::create (config, [] (const LYRAbstractDSP::HostConfig& c) {
        return std::make_shared<LYR0417DSP> (c, 0u);
    });
    if (! creation)
    {
        std::fprintf (stderr, "%s\n", creation.error.c_str());
        std::exit (1);
    }
    auto host = creation.host;
    const auto values = plainValuesOf (preset);
    // The position in the array is the engine's parameter index, so plainValuesOf must keep that
    // order. All values are set before the first block.
    for (unsigned int i = 0; i < values.size(); ++i)
        host->getEngine()->setParameter (i, values[i]);

    Channels output (2, std::vector<float> (length));
    LYRChannelArray<float> in (static_cast<unsigned int> (input.size()));
    LYRChannelArray<float> out (2);
    for (std::size_t start = 0; start < length; start += blockSize)
    {
        for (unsigned int c = 0; c < input.size(); ++c)
            in.setChannelPointer (c, const_cast<float*> (input[c].data() + start));
        for (unsigned int c = 0; c < 2; ++c)
            out.setChannelPointer (c, output[c].data() + start);
        // 48000 is not a multiple of 512: after 93 full blocks the last one has 384 samples.
        host->process (in, out, static_cast<unsigned int> (std::min<std::size_t> (blockSize, length - start)), false);
    }
    return output;
}

// The gain at 0 Hz is 1, because (1 - a) and a add up to 1. At 300 Hz a is about 0.961.
std::vector<double> onePoleLowPass (const std::vector<float>& x, double cutoffHz)
{
    const double a = std::exp (-2.0 * M_PI * cutoffHz / sampleRate);
    std::vector<double> y (x.size());
    double state = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        y[i] = state = (1.0 - a) * x[i] + a * state;
    return y;
}

std::vector<double> lows (const std::vector<float>& x) { return onePoleLowPass (x, 300.0); }

// Subtracts the low-passed signal from the input, so the two bands add up to the input again.
std::vector<double> highs (const std::vector<float>& x)
{
    auto below = onePoleLowPass (x, 5000.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        below[i] = x[i] - below[i];
    return below;
}

// Sums a[i] * b[i + lag] over the same window for every lag, which keeps the sums comparable. A
// negative lag must not reach below -settle.
template <typename A, typename B>
double dot (const A& a, const B& b, int lag = 0)
{
    double sum = 0.0;
    for (std::size_t i = settle; i + maxLag < length; ++i)
        sum += double (a[i]) * double (b[static_cast<std::size_t> (static_cast<long> (i) + lag)]);
    return sum;
}

// Takes 10 * log10 because dot gives energy: half the amplitude is a quarter of the energy, about
// -6 dB. The small addend makes silence read -300 dB instead of minus infinity.
template <typename A>
double rmsDb (const A& a, double reference)
{
    return 10.0 * std::log10 (dot (a, a) / reference + 1e-30);
}

// Positive when the right side is louder; two silent sides give 0 dB.
template <typename A>
double balanceDb (const A& left, const A& right)
{
    return 10.0 * std::log10 ((dot (right, right) + 1e-30) / (dot (left, left) + 1e-30));
}

/** Positive: the right side is late. */
double delayMs (const std::vector<float>& left, const std::vector<float>& right)
{
    int best = 0;
    double bestValue = -1e300;
    for (int lag = -maxLag; lag <= maxLag; ++lag)
    {
        // Negative lags swap the sides instead of indexing backwards. If right repeats left 24
        // samples later, the peak is at lag 24, which is 0.5 ms.
        const double value = lag >= 0 ? dot (left, right, lag) : dot (right, left, -lag);
        // Compares signed values, so an inverted copy does not count as a match; on a tie the
        // lower lag stays.
        if (value > bestValue)
        {
            bestValue = value;
            best = lag;
        }
    }
    return 1000.0 * best / sampleRate;
}

// Normalised at lag 0: 1 for identical sides, -1 for inverted ones, near 0 for independent noise.
// A delay between the sides lowers it too.
template <typename A>
double correlation (const A& left, const A& right)
{
    return dot (left, right) / std::sqrt (dot (left, left) * dot (right, right) + 1e-30);
}

void measure (const char* label, const FactoryPreset& preset, const Channels& input)
{
    const auto out = render (preset, input);
    // Every level is relative to the first input channel, over the same window as the output.
    const double reference = dot (input[0], input[0]);
    std::vector<float> sum (length);
    for (std::size_t i = 0; i < length; ++i)
        sum[i] = 0.5f * (out[0][i] + out[1][i]);

    std::printf ("  %-7s L %6.1f  R %6.1f dB | balance lows %6.1f highs %6.1f dB | right late %5.2f ms | "
                 "corr %5.2f highs %5.2f | mono sum %6.1f dB\n",
                 label, rmsDb (out[0], reference), rmsDb (out[1], reference), balanceDb (lows (out[0]), lows (out[1])),
                 balanceDb (highs (out[0]), highs (out[1])), delayMs (out[0], out[1]), correlation (out[0], out[1]),
                 correlation (highs (out[0]), highs (out[1])), rmsDb (sum, reference));
}
} // namespace

int main()
{
    const auto left = noise (1), right = noise (2);
    // Two identical channels, so this differs from monoInput only in the channel count and the
    // layout the host is given.
    const Channels monoSource { left, left };
    const Channels stereoSource { left, right };
    const Channels monoInput { left };

    for (const auto& section : factoryPresetSections())
    {
        std::printf ("%s\n", section.name);
        for (const auto& preset : section.presets)
        {
            std::printf (" %s\n", preset.name);
            measure ("mono", preset, monoSource);
            measure ("stereo", preset, stereoSource);
            if (! preset.stereoInputOnly)
                measure ("1 in", preset, monoInput);
        }
    }
    return 0;
}
