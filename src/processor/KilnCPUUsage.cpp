#include "processor/KilnCPUUsage.h"

void KilnCPUUsage::start (Clock::time_point now) noexcept
{
    if (! enabled.load())
        return;

    if (value.load() == -1.0f)
        count = 0;
    startTime = now;
    running = true;
}

void KilnCPUUsage::stop (uint32_t numSamples, double sampleRate, Clock::time_point now) noexcept
{
    if (! running)
        return;
    running = false;

    // Measuring switched off while this measurement ran: the -1 written with
    // the switch stays, rather than a figure nobody asked for.
    if (! enabled.load())
        return;

    // A block without samples or a rate of nothing has no duration to measure
    // against; dividing by it would publish an infinity.
    if (numSamples == 0 || ! (sampleRate > 0.0))
        return;

    const double x = loadPercent (now - startTime, numSamples, sampleRate);
    const int64_t n = count;
    count = n + 1;

    if (n == 0)
    {
        mean = lastMean = x;
        sumSquares = 0.0;
        value.store (float (x));
        return;
    }

    const double d = x - mean;
    const double m = mean + d / double (n + 1);
    sumSquares += (x - m) * d;
    lastMean = mean = m;
    lastSumSquares = sumSquares;
    value.store (float (m));
}

double KilnCPUUsage::loadPercent (Clock::duration elapsed, uint32_t numSamples, double sampleRate) noexcept
{
    const double nanoseconds = double (std::chrono::duration_cast<std::chrono::nanoseconds> (elapsed).count());
    return nanoseconds * 1e-6 / double (numSamples) * sampleRate * 0.1;
}
