// The colour palette: ids sorted once, colours found by id and replaced in
// place, and readers that never see a torn colour while a writer stores.

#include "gui/foundation/lookandfeel/KilnColorPalette.h"

#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

TEST (ColorPalette, FindsEachColourByItsIdWhateverTheOrderGiven)
{
    // The ids are given out of order on purpose. As a signed number -7 sorts first; read as
    // unsigned it would be 0xFFFFFFF9 and sort last.
    const KilnColorPalette palette ({ { 0x03000005, 0xD9000000 }, { 0x01000600, 0x11111111 }, { -7, 0x22222222 } });
    EXPECT_EQ (palette.size(), 3u);
    EXPECT_EQ (palette.find (0x03000005), 0xD9000000u);
    EXPECT_EQ (palette.find (0x01000600), 0x11111111u);
    EXPECT_EQ (palette.find (-7), 0x22222222u) << "ids compare as signed";
    EXPECT_FALSE (palette.find (0x03000006).has_value());
    EXPECT_EQ (palette.toPairs(), (std::vector<KilnColorPalette::Pair> {
                                      { -7, 0x22222222 },
                                      { 0x01000600, 0x11111111 },
                                      { 0x03000005, 0xD9000000 } }));
}

TEST (ColorPalette, StoresOnlyUnderKnownIdsAndALaterDuplicateWins)
{
    // Both entries share one id, so they must collapse into a single one.
    KilnColorPalette palette ({ { 1, 0xFF000001 }, { 1, 0xFF000002 } });
    EXPECT_EQ (palette.size(), 1u);
    EXPECT_EQ (palette.find (1), 0xFF000002u);

    EXPECT_TRUE (palette.store (1, 0xFF0000AA));
    EXPECT_EQ (palette.find (1), 0xFF0000AAu);
    EXPECT_FALSE (palette.store (2, 0xFF0000BB)) << "ids are fixed at construction";
    EXPECT_FALSE (palette.contains (2));

    const KilnColorPalette empty ({});
    EXPECT_FALSE (empty.find (1).has_value());
}

TEST (ColorPalette, ReadersNeverSeeATornColourWhileAWriterStores)
{
    testing_support::runWithinTimeLimit (60s, "palette reads", [] {
        KilnColorPalette palette ({ { 5, 0x00000000 } });
        std::atomic<bool> stop { false };
        std::atomic<int> torn { 0 };

        // Counts reads that give neither of the two stored colours. An empty optional compares
        // unequal to both, so a failed lookup counts as well.
        std::thread reader ([&] {
            while (! stop.load())
                if (const auto colour = palette.find (5); colour != 0x00000000u && colour != 0xFFFFFFFFu)
                    ++torn;
        });
        // The two colours differ in every bit, so a read that mixed parts of two stores, such as
        // 0xFFFF0000, would match neither.
        for (int i = 0; i < 200000; ++i)
            palette.store (5, (i & 1) != 0 ? 0xFFFFFFFF : 0x00000000);
        stop = true;
        // The join must come before the count is checked and before the palette, which the reader
        // uses by reference, goes out of scope.
        reader.join();
        EXPECT_EQ (torn.load(), 0);
    });
}
