// Where a block is split by the parameter changes within it, and the order
// and capacity of the list of changes.

#include "processor/midi/KilnParameterChanges.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
using Change = KilnParameterChanges::Change;
using SubBlock = KilnParameterChanges::SubBlock;

/** A sub-block as (start, end, pieceStart, number of changes). */
using Stretch = std::tuple<uint32_t, uint32_t, uint32_t, size_t>;

// Runs the split and records what the callback receives, in call order. A sub-block must not be
// empty or reach past its piece, and a piece must not exceed the limit; a limit of 0 means none,
// so the whole block may be one piece. These checks are non-fatal, so the recording goes on and
// the caller still compares the full list.
std::vector<Stretch> stretchesOf (const KilnParameterChanges& changes, uint32_t numSamples, uint32_t maxLength)
{
    std::vector<Stretch> out;
    changes.forEachSubBlock (numSamples, maxLength, [&] (const SubBlock& sub) {
        EXPECT_GT (sub.end, sub.start);
        EXPECT_LE (sub.end, sub.pieceEnd);
        EXPECT_LE (sub.pieceEnd - sub.pieceStart, maxLength == 0 ? numSamples : maxLength);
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
        // Added in the order written here, which need not be position order: one case adds 200
        // before 100 and still expects the split at 100 first.
        std::vector<Change> changes;
        uint32_t numSamples, maxLength;
        // With 300 samples and a limit of 128, pieces start at 0, 128 and 256. A change at 150
        // cuts the second piece into 128 to 150 and 150 to 256, while a change at 256 meets a
        // piece boundary, makes no extra cut and is handed to the sub-block starting there.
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
        // One list serves all cases, so changes left from the case before would add splits and use
        // up the 16 places.
        changes.clear();
        for (const auto& change : c.changes)
            ASSERT_TRUE (changes.add (change.position, change.normalisedValue, change.parameterIndex));
        EXPECT_EQ (stretchesOf (changes, c.numSamples, c.maxLength), c.expected) << c.what;
    }
}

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

TEST (KilnParameterChanges, AFullListDropsFurtherChangesAndClearStartsAgain)
{
    KilnParameterChanges changes (2);
    EXPECT_TRUE (changes.add (5, 0.1f, 1));
    EXPECT_TRUE (changes.add (9, 0.2f, 1));
    // Position 1 would sort first, but a full list refuses the newcomer instead of pushing out a
    // later entry, so the first position stays 5.
    EXPECT_FALSE (changes.add (1, 0.3f, 1));
    ASSERT_EQ (changes.size(), 2u);
    EXPECT_EQ (changes.getChanges()[0].position, 5u);

    // Clearing removes the entries and keeps the capacity of 2.
    changes.clear();
    EXPECT_TRUE (changes.isEmpty());
    EXPECT_TRUE (changes.add (1, 0.3f, 1));
    EXPECT_EQ (changes.capacity(), 2u);
}
