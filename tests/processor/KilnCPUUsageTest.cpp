// The processing-load statistics.

#include "processor/KilnCPUUsage.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
using Clock = KilnCPUUsage::Clock;
using std::chrono::microseconds;

/** 1 ms of work for a 480-sample block at 48 kHz (10 ms): 10 %. */
constexpr uint32_t blockOf10ms = 480;
constexpr double rate = 48000.0;

// Both time points are handed in rather than read from the clock, so the expected load follows
// from `took` alone: 1000 microseconds of a 10 ms block is 10 %.
void measure (KilnCPUUsage& usage, Clock::time_point at, microseconds took)
{
    usage.start (at);
    usage.stop (blockOf10ms, rate, at + took);
}
} // namespace

TEST (KilnCPUUsage, PublishesTheRunningMeanSinceTheLastRestart)
{
    KilnCPUUsage usage;
    const auto t = Clock::time_point {} + std::chrono::hours (1);

    measure (usage, t, microseconds (1000));
    EXPECT_EQ (usage.value.load(), -1.0f) << "not measuring until enabled";
    EXPECT_FALSE (usage.running);

    usage.enabled = true;
    measure (usage, t, microseconds (1000));
    EXPECT_FLOAT_EQ (usage.value.load(), 10.0f) << "the first measurement is published as it is";
    // This block's load is 30 %, so the mean is (10 + 30) / 2 = 20 and the squared deviations sum
    // to 100 + 100 = 200.
    measure (usage, t, microseconds (3000));
    EXPECT_FLOAT_EQ (usage.value.load(), 20.0f) << "the second: the mean of the two";
    EXPECT_EQ (usage.count, 2);
    EXPECT_DOUBLE_EQ (usage.lastMean, 20.0);
    EXPECT_DOUBLE_EQ (usage.sumSquares, 200.0) << "M2 of 10 and 30";
    EXPECT_DOUBLE_EQ (usage.lastSumSquares, 200.0);

    usage.value = -1.0f; // the diagnostics display restarts the statistics
    // The negative value makes the next stop begin a new series. 0.5 ms of 10 ms is 5 %, and the
    // count is 1 rather than 3.
    measure (usage, t, microseconds (500));
    EXPECT_FLOAT_EQ (usage.value.load(), 5.0f);
    EXPECT_EQ (usage.count, 1);

    usage.enabled = false;
    measure (usage, t, microseconds (9000));
    EXPECT_FLOAT_EQ (usage.value.load(), 5.0f) << "disabled: the last number stays";
}

TEST (KilnCPUUsage, AStopWithoutStartOrForNoSamplesPublishesNothing)
{
    KilnCPUUsage usage;
    usage.enabled = true;
    const auto t = Clock::time_point {} + std::chrono::hours (1);

    usage.stop (blockOf10ms, rate, t);
    EXPECT_EQ (usage.value.load(), -1.0f);

    usage.start (t);
    // A block of no samples has no duration to divide by, so nothing is counted, but the
    // measurement must still end.
    usage.stop (0, rate, t + microseconds (10));
    EXPECT_FALSE (usage.running);
    EXPECT_EQ (usage.value.load(), -1.0f);
    EXPECT_EQ (usage.count, 0);

    // 512 samples at 51200 Hz last 10 ms, of which 2.5 ms is a quarter.
    EXPECT_DOUBLE_EQ (KilnCPUUsage::loadPercent (microseconds (2500), 512, 51200.0), 25.0);
}

TEST (KilnCPUUsage, AMeasurementRunningWhenMeasuringIsSwitchedOffPublishesNothing)
{
    KilnCPUUsage usage;
    usage.enabled = true;
    const auto t = Clock::time_point {} + std::chrono::hours (1);

    usage.start (t);
    usage.enabled = false; // the diagnostics menu closes on another thread
    usage.value = -1.0f;
    // Stop has to look at `enabled` again, not just at `running`. Otherwise it would overwrite the
    // -1 just written with 10 %.
    usage.stop (blockOf10ms, rate, t + microseconds (1000));
    EXPECT_FALSE (usage.running);
    EXPECT_EQ (usage.value.load(), -1.0f);
}
