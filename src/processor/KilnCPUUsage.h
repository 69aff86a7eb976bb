#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

/** A processing-load record: how long some work took, as a share of the real
    time it had, averaged since the last restart. The processor's
    `KilnAudioProcessor::CPUUsage`.

    The processor keeps two, shared with the editor: `processingUsage`,
    measured around the engine calls of each audio block, and `renderUsage`,
    which the editor's render pass measures with the same rules. The
    diagnostics display enables a record, writes -1.0 into `value` to restart
    its statistics, and reads `value`.

    Each measurement x is the work's duration in percent of the block's
    duration; `value` publishes the running mean of the measurements since the
    last restart (Welford's method; the running sum of squared deviations is
    kept alongside).

    @code
    usage.start();                              // before the work
    ...
    usage.stop (numSamples, sampleRate);        // after it: publishes the mean
    float percent = usage.value.load();         // any thread
    @endcode

    Threads: start() and stop() on the measuring thread only (the audio thread
    for processingUsage, the render thread for renderUsage); they allocate,
    lock and throw nothing. `enabled` and `value` may be written and read on
    any thread. */
struct KilnCPUUsage
{
    using Clock = std::chrono::steady_clock;

    /** Measuring is on; the editor's menu-result handler clears it, with
        `value` back to -1, whenever one of its menus closes. */
    std::atomic<bool> enabled { false };
    /** The published load in percent; -1.0 until the first measurement, and
        writing -1.0 restarts the statistics at the next start(). */
    std::atomic<float> value { -1.0f };

    bool running = false;        ///< a measurement has started and not stopped
    Clock::time_point startTime; ///< start of the current measurement
    int64_t count = 0;           ///< measurements in the running statistics
    double mean = 0.0;           ///< running mean
    double lastMean = 0.0;       ///< the mean after the latest measurement
    double sumSquares = 0.0;     ///< running sum of squared deviations (M2)
    double lastSumSquares = 0.0; ///< M2 after the latest measurement

    /** Starts a measurement now, if enabled; reads no clock otherwise. */
    void start() noexcept
    {
        if (enabled.load (std::memory_order_relaxed))
            start (Clock::now());
    }

    /** Stops the running measurement now, for a block of numSamples samples at
        sampleRate Hz, and publishes the new mean. Does nothing (and reads no
        clock) when no measurement runs; drops the measurement for an empty
        block, a rate that is not a positive number, or when measuring was
        switched off while it ran. */
    void stop (uint32_t numSamples, double sampleRate) noexcept
    {
        if (running)
            stop (numSamples, sampleRate, Clock::now());
    }

    /** start() at a given time. */
    void start (Clock::time_point now) noexcept;

    /** stop() at a given time. */
    void stop (uint32_t numSamples, double sampleRate, Clock::time_point now) noexcept;

    /** The load of one measurement in percent: elapsed time over the block's
        duration, times 100. */
    static double loadPercent (Clock::duration elapsed, uint32_t numSamples, double sampleRate) noexcept;
};
