// The plain parts of block processing: where a block is split, the
// processing-load statistics, the editor's tempo record and the transport
// jobs' way to the editor.

#include "processor/KilnCPUUsage.h"
#include "processor/midi/KilnParameterChanges.h"
#include "processor/KilnTempoRecord.h"
#include "processor/KilnTransportReceiver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <tuple>
#include <vector>

namespace
{
using Change = KilnParameterChanges::Change;
using SubBlock = KilnParameterChanges::SubBlock;

/** A sub-block as (start, end, pieceStart, number of changes). */
using Stretch = std::tuple<uint32_t, uint32_t, uint32_t, size_t>;

// Flattens the sub-blocks into tuples that compare with ==, and checks on the way what must hold
// for every one: it is not empty, it ends inside its piece, and its piece is no longer than
// maxLength.
std::vector<Stretch> stretchesOf (const KilnParameterChanges& changes, uint32_t numSamples, uint32_t maxLength)
{
    std::vector<Stretch> out;
    changes.forEachSubBlock (numSamples, maxLength, [&] (const SubBlock& sub) {
        EXPECT_GT (sub.end, sub.start);
        EXPECT_LE (sub.end, sub.pieceEnd);
        // A maxLength of 0 means no limit, so the whole block is then the longest piece allowed.
        EXPECT_LE (sub.pieceEnd - sub.pieceStart, maxLength == 0 ? numSamples : maxLength);
        // pieceStart stays at the start of the piece when a change splits it: with pieces of 128
        // and a change at 150, the sub-block from 150 to 256 still reports 128.
        out.emplace_back (sub.start, sub.end, sub.pieceStart, sub.changes.size());
    });
    return out;
}
} // namespace

//==============================================================================
TEST (KilnParameterChanges, SplitsTheBlockAtEveryDistinctPositionAndPieceBoundary)
{
    struct Case
    {
        const char* what;
        // Listed in the order they are added, which need not be the order of their positions.
        std::vector<Change> changes;
        uint32_t numSamples, maxLength;
        // For 300 samples in pieces of 128 with changes at 150 and 256, the cuts fall at 128, 150
        // and 256. The last is both a piece boundary and a change, yet makes one cut, and the
        // sub-block starting there carries the change.
        std::vector<Stretch> expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        { "no MIDI: one call over the whole block", {}, 512, 512, { { 0, 512, 0, 0 } } },
        { "a change at 100 splits into 100 and 412", { { 100, 0.5f, 1 } }, 512, 512,
          { { 0, 100, 0, 0 }, { 100, 512, 0, 1 } } },
        { "splits at 100 and 200", { { 200, 0.1f, 2 }, { 100, 0.5f, 1 } }, 512, 512,
          { { 0, 100, 0, 0 }, { 100, 200, 0, 1 }, { 200, 512, 0, 1 } } },
        { "two changes at one position make one split", { { 100, 0.5f, 1 }, { 100, 0.7f, 1 } }, 512, 512,
          { { 0, 100, 0, 0 }, { 100, 512, 0, 2 } } },
        { "a change at 0 needs no split", { { 0, 0.5f, 1 } }, 64, 64, { { 0, 64, 0, 1 } } },
        { "beyond the block: its last sample", { { 9000, 0.5f, 1 } }, 512, 512,
          { { 0, 511, 0, 0 }, { 511, 512, 0, 1 } } },
        { "a longer block than prepared runs in pieces", {}, 300, 128,
          { { 0, 128, 0, 0 }, { 128, 256, 128, 0 }, { 256, 300, 256, 0 } } },
        { "pieces and changes together", { { 150, 0.5f, 1 }, { 256, 0.2f, 3 } }, 300, 128,
          { { 0, 128, 0, 0 }, { 128, 150, 128, 0 }, { 150, 256, 128, 1 }, { 256, 300, 256, 1 } } },
        { "no limit", { { 10, 0.5f, 1 } }, 40, 0, { { 0, 10, 0, 0 }, { 10, 40, 0, 1 } } },
        { "an empty block calls nothing", { { 0, 0.5f, 1 } }, 0, 64, {} },
    };
    // clang-format on

    KilnParameterChanges changes (16);
    for (const auto& c : cases)
    {
        // One list serves all cases, so changes left from the case before would add splits to this
        // one.
        changes.clear();
        for (const auto& change : c.changes)
            ASSERT_TRUE (changes.add (change.position, change.normalisedValue, change.parameterIndex));
        EXPECT_EQ (stretchesOf (changes, c.numSamples, c.maxLength), c.expected) << c.what;
    }
}

// Changes are added out of order, with pairs at 100 and 300. Each has its own value, so the result
// shows which of two at one position came first.
TEST (KilnParameterChanges, KeepsPositionOrderAndArrivalOrderWithinAPosition)
{
    KilnParameterChanges changes (8);
    changes.add (300, 0.1f, 1);
    changes.add (100, 0.2f, 2);
    changes.add (300, 0.3f, 1);
    changes.add (100, 0.4f, 2);
    changes.add (0, 0.5f, 3);

    std::vector<std::pair<uint32_t, float>> order;
    for (const auto& c : changes.getChanges())
        order.emplace_back (c.position, c.normalisedValue);
    // clang-format off
    const std::vector<std::pair<uint32_t, float>> expected = {
        { 0, 0.5f }, { 100, 0.2f }, { 100, 0.4f }, { 300, 0.1f }, { 300, 0.3f }
    };
    // clang-format on
    EXPECT_EQ (order, expected) << "the later of two values at one position is applied last";
}

// A refused change must leave the stored ones alone: the one at 1 would sort to the front, but the
// first entry is still the one at 5.
TEST (KilnParameterChanges, AFullListDropsFurtherChangesAndClearStartsAgain)
{
    KilnParameterChanges changes (2);
    EXPECT_TRUE (changes.add (5, 0.1f, 1));
    EXPECT_TRUE (changes.add (9, 0.2f, 1));
    EXPECT_FALSE (changes.add (1, 0.3f, 1));
    ASSERT_EQ (changes.size(), 2u);
    EXPECT_EQ (changes.getChanges()[0].position, 5u);

    changes.clear();
    EXPECT_TRUE (changes.isEmpty());
    EXPECT_TRUE (changes.add (1, 0.3f, 1));
    // Clearing removes the entries but keeps the capacity given to the constructor.
    EXPECT_EQ (changes.capacity(), 2u);
}

//==============================================================================
namespace
{
using Clock = KilnCPUUsage::Clock;
using std::chrono::microseconds;

/** 1 ms of work for a 480-sample block at 48 kHz (10 ms): 10 %. */
constexpr uint32_t blockOf10ms = 480;
constexpr double rate = 48000.0;

// Runs one start and stop pair on made-up time points, so the load depends only on the numbers
// passed in and not on how fast the machine is.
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

    // Starting while disabled does not set running, so the stop that follows has nothing to
    // measure.
    measure (usage, t, microseconds (1000));
    EXPECT_EQ (usage.value.load(), -1.0f) << "not measuring until enabled";
    EXPECT_FALSE (usage.running);

    usage.enabled = true;
    measure (usage, t, microseconds (1000));
    EXPECT_FLOAT_EQ (usage.value.load(), 10.0f) << "the first measurement is published as it is";
    // 3 ms of a 10 ms block is 30 %, and the mean of 10 and 30 is 20.
    measure (usage, t, microseconds (3000));
    EXPECT_FLOAT_EQ (usage.value.load(), 20.0f) << "the second: the mean of the two";
    EXPECT_EQ (usage.count, 2);
    EXPECT_DOUBLE_EQ (usage.lastMean, 20.0);
    // The sum of squared distances from the mean: (10 - 20)² + (30 - 20)² = 200.
    EXPECT_DOUBLE_EQ (usage.sumSquares, 200.0) << "M2 of 10 and 30";
    EXPECT_DOUBLE_EQ (usage.lastSumSquares, 200.0);

    // Writing -1 to the published value is the restart signal. The next measurement, 0.5 ms of 10
    // ms, is published as 5 % and counted as the first, with nothing left of the earlier mean.
    usage.value = -1.0f; // the diagnostics display restarts the statistics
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
    // A block of 0 samples has no duration to relate the time to. The stop still ends the running
    // measurement but leaves the count and the value alone.
    usage.stop (0, rate, t + microseconds (10));
    EXPECT_FALSE (usage.running);
    EXPECT_EQ (usage.value.load(), -1.0f);
    EXPECT_EQ (usage.count, 0);

    // 512 samples at 51200 Hz last 10 ms, of which 2.5 ms is 25 %.
    EXPECT_DOUBLE_EQ (KilnCPUUsage::loadPercent (microseconds (2500), 512, 51200.0), 25.0);
}

//==============================================================================
TEST (KilnTempoRecord, TakesTheFirstTempoAsItIsThenRecordsEdges)
{
    KilnTempoRecord tempo;
    EXPECT_TRUE (tempo.changed);
    EXPECT_TRUE (tempo.jump);

    // The first update clears jump and sets previous to the new tempo as well, so it counts as
    // neither a rise nor a fall.
    tempo.update (120.0);
    EXPECT_EQ (tempo.value, 120.0);
    EXPECT_EQ (tempo.previous, 120.0);
    EXPECT_FALSE (tempo.jump);
    EXPECT_FALSE (tempo.rose || tempo.fell);

    // The record starts with changed set and update does not clear it, so the reader must do so
    // before a repeated tempo can be told from a new one.
    tempo.changed = false;
    tempo.update (120.0);
    EXPECT_FALSE (tempo.changed) << "the same tempo is no change";

    // Two updates with no read in between: 120 to 90 sets fell, 90 to 100 sets rose, and both
    // flags stay set. previous holds only the tempo before the latest update, 90, not the 120 from
    // before both.
    tempo.update (90.0);
    tempo.update (100.0);
    EXPECT_TRUE (tempo.changed);
    EXPECT_EQ (tempo.previous, 90.0);
    EXPECT_EQ (tempo.value, 100.0);
    EXPECT_TRUE (tempo.fell);
    EXPECT_TRUE (tempo.rose);
}

//==============================================================================
namespace
{
// Records what the jobs deliver, so a test can check the calls without a real editor.
struct FakeEditor final : KilnTransportReceiver
{
    KilnTempoRecord tempo;
    std::vector<std::pair<double, double>> sketchData;
    int restarts = 0;

    KilnTempoRecord& getTempoRecord() override { return tempo; }
    void updateSketchHostData (double ppq, double bpm) override { sketchData.emplace_back (ppq, bpm); }
    void restartSketch (Clock::time_point) override { ++restarts; }

    // The result is only a handle for the jobs to pass to the lookup. No real editor lies behind
    // it, so it must not be used as one.
    juce::KilnAudioProcessorEditor* asEditor() { return reinterpret_cast<juce::KilnAudioProcessorEditor*> (this); }
};

KilnTransportReceiver* fakeLookup (juce::KilnAudioProcessorEditor* editor)
{
    // Casts back to the type asEditor() started from before converting to the base. A null editor
    // stays null.
    return reinterpret_cast<FakeEditor*> (editor);
}
} // namespace

TEST (KilnTransportReceiver, JobsReachTheEditorThroughItsLookupAndDoNothingWithout)
{
    FakeEditor editor;

    // The lookup is static and shared by all tests, so this one sets it first and clears it again
    // at the end.
    KilnTransportReceiver::setLookup (nullptr);
    KilnTransportReceiver::tempoJob (100.0) (editor.asEditor());
    KilnTransportReceiver::playStateJob (true) (editor.asEditor());
    EXPECT_TRUE (editor.tempo.jump) << "no lookup: nothing happens";
    EXPECT_EQ (editor.restarts, 0);

    KilnTransportReceiver::setLookup (&fakeLookup);
    KilnTransportReceiver::tempoJob (100.0) (editor.asEditor());
    KilnTransportReceiver::sketchHostDataJob (8.5, 100.0) (editor.asEditor());
    KilnTransportReceiver::playStateJob (false) (editor.asEditor());
    EXPECT_EQ (editor.restarts, 0) << "a stop does not restart the sketch";
    KilnTransportReceiver::playStateJob (true) (editor.asEditor());
    // With a lookup set but no editor, the job must do nothing: restarts ends at 1, from the call
    // before.
    KilnTransportReceiver::playStateJob (true) (nullptr);

    EXPECT_EQ (editor.tempo.value, 100.0);
    EXPECT_EQ (editor.sketchData, (std::vector<std::pair<double, double>> { { 8.5, 100.0 } }));
    EXPECT_EQ (editor.restarts, 1);
    KilnTransportReceiver::setLookup (nullptr);
}
