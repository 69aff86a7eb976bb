/*
 * Turns the sample rate into whole sample counts, with the latency built on the look-ahead.
 */
#include "dsp/engine/LYR0417Sizes.h"

#include <algorithm>
#include <cmath>

namespace LYR0417Sizes
{
namespace
{
constexpr double quarterTurnPlusSine = 2.5707963267948966; // pi/2 + sin(pi/2)
constexpr int delayLimitGranule = 32;
}

int lookahead (double fs)
{
    return std::min ((int) std::round (2.0 * fs / 44100.0), maxLookahead);
}

int latency (double fs)
{
    return lookahead (fs) + delayLookahead;
}

unsigned int phaseInterval (double fs)
{
    // At 48 kHz log2(480) is about 8.91, which rounds to 9 and gives 512.
    return (unsigned int) std::max (1.0, std::exp2 (std::round (std::log2 (fs * 0.01))));
}

int delayLimit (double fs)
{
    return (int) std::ceil (fs * headDelaySeconds * quarterTurnPlusSine) * delayLimitGranule;
}
}
