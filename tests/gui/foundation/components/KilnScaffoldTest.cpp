// The scaffold's colours and painter: the component's own colour, else the
// look and feel's, else 0; colour changes in place or through a new palette;
// painter swaps that mark the scaffold dirty. The threaded case (colour reads
// on a render thread while the message thread sets colours) is meant for
// ThreadSanitizer as well.

#include "gui/foundation/components/KilnScaffold.h"

#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// Scaffolds keep only the address of this palette, so it lives at namespace scope and outlasts
// every scaffold built by makeScaffold.
const KilnColorPalette lookAndFeelColours ({ { 0x03000002, 0xFF362D68 }, { 0x01000600, 0xD9000000 } });

std::shared_ptr<KilnScaffold> makeScaffold()
{
    return std::make_shared<KilnScaffold> (nullptr, &lookAndFeelColours);
}

// Counts its living instances through a counter that the test owns. The counter must outlive every
// painter, so a test declares it before the scaffold that holds them.
class CountingPainter : public KilnPainterBase
{
public:
    explicit CountingPainter (std::atomic<int>& liveCount) : live (liveCount) { ++live; }
    ~CountingPainter() override { --live; }
    void paint (SkCanvas*) override {}

private:
    std::atomic<int>& live;
};
} // namespace

TEST (Scaffold, AFreshScaffoldIsDirtyAndComposites)
{
    const auto scaffold = makeScaffold();
    EXPECT_TRUE (scaffold->needsComposite);
    EXPECT_FALSE (scaffold->forceLayer);
    EXPECT_TRUE (scaffold->takeDirty());
    EXPECT_FALSE (scaffold->takeDirty()) << "taken once";
    EXPECT_EQ (scaffold->painter.load(), nullptr);
}

TEST (Scaffold, ColoursComeFromTheComponentThenTheLookAndFeelThenZero)
{
    const auto scaffold = makeScaffold();
    EXPECT_EQ (scaffold->findColour (0x03000002), 0xFF362D68u) << "the look and feel's";
    EXPECT_EQ (scaffold->findColour (0x03000077), 0u) << "nobody's";

    scaffold->setColour (0x03000002, 0xFF00FF00);
    EXPECT_EQ (scaffold->findColour (0x03000002), 0xFF00FF00u) << "the component's own";
    EXPECT_EQ (scaffold->findColour (0x01000600), 0xD9000000u);

    const KilnScaffold withoutLookAndFeel (nullptr, nullptr);
    EXPECT_EQ (withoutLookAndFeel.findColour (0x03000002), 0u);
}

TEST (Scaffold, SetColourUpdatesKnownIdsInPlaceAndKeepsOldEntriesWithANewOne)
{
    const auto scaffold = makeScaffold();
    scaffold->setColour (1, 0xFF000001);
    scaffold->setColour (2, 0xFF000002);
    // Id 1 already has an entry here, so its value changes while id 2 must survive. The same call
    // again covers setting a colour to the value it already has.
    scaffold->setColour (1, 0xFF0000AA);
    scaffold->setColour (1, 0xFF0000AA);
    EXPECT_EQ (scaffold->findColour (1), 0xFF0000AAu);
    EXPECT_EQ (scaffold->findColour (2), 0xFF000002u) << "kept when id 2 was added";

    // Clears the mark that a fresh scaffold starts with; otherwise the check below would see that
    // one and not the effect of setColour.
    scaffold->takeDirty();
    scaffold->setColour (3, 0xFF000003);
    EXPECT_FALSE (scaffold->takeDirty()) << "colours do not mark the scaffold";
}

TEST (Scaffold, SetPainterInstallsPointsReleasesAndMarksDirty)
{
    std::atomic<int> live { 0 };
    const auto scaffold = makeScaffold();
    scaffold->takeDirty();

    scaffold->setPainter (std::make_shared<CountingPainter> (live));
    EXPECT_TRUE (scaffold->takeDirty());
    EXPECT_EQ (scaffold->painter.load()->scaffold, scaffold.get());

    // This second owner stands in for a paint in progress: the swap below drops only the
    // scaffold's reference, so both painters are counted.
    const auto held = scaffold->painter.load();
    scaffold->setPainter (std::make_shared<CountingPainter> (live));
    EXPECT_EQ (live.load(), 2) << "a painter being painted stays alive";
    EXPECT_NE (scaffold->painter.load(), held);
}

TEST (Scaffold, ColourReadsOnAnotherThreadWhileColoursAreSetNeverTear)
{
    testing_support::runWithinTimeLimit (60s, "scaffold colours", [] {
        const auto scaffold = makeScaffold();
        std::atomic<bool> stop { false };
        std::atomic<int> wrong { 0 };

        std::thread renderThread ([&] {
            while (! stop.load())
            {
                // Three values are legal: the look and feel's before the first set, then the two
                // the main loop alternates between. Any other value would be a torn or lost read.
                const auto colour = scaffold->findColour (0x03000002);
                if (colour != 0xFF362D68u && colour != 0xFFFFFFFFu && colour != 0xFF000000u)
                    ++wrong;
                // The component never sets this id, so the lookup must fall through to the look
                // and feel however often the component's palette is replaced.
                if (scaffold->findColour (0x01000600) != 0xD9000000u)
                    ++wrong;
            }
        });

        for (int i = 0; i < 20000; ++i)
        {
            scaffold->setColour (0x03000002, (i & 1) != 0 ? 0xFFFFFFFF : 0xFF000000);
            // The ids repeat after 64 passes: i = 63 adds 0x0400003F, and i = 64 returns to
            // 0x04000000, which is already known and so is updated in place.
            scaffold->setColour (0x04000000 + i % 64, 0xFF123456); // new ids: new palettes
        }
        // The reader loops until it sees this flag, so it must be set before the join. The counter
        // is read only once the thread has ended.
        stop = true;
        renderThread.join();
        EXPECT_EQ (wrong.load(), 0);
    });
}
