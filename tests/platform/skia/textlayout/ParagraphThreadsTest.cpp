/*
 * Checks that threads can share one font collection, and even one paragraph, while laying out,
 * painting and querying text. A helper builds a laid-out paragraph whose font, size, text and
 * width follow from an index, so the same index can be rebuilt and compared on another thread. One
 * test has two threads build the same indices and one of them paint the other's results; the other
 * paints a single paragraph while a second thread queries it. Both compare with values taken
 * before the extra threads start.
 */
#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/textlayout/ParagraphBuilder.h"
#include "support/TestFontCollection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace skia::textlayout;

const char* const texts[] = { "Stereo width", "Phase Pan Amt 12.5 %", "Delay \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 1x",
                              "A tooltip long enough to wrap onto more than one line of text", "0123456789" };

// The moduli 2, 7, 3, 5 and 11 share no factor, so the 60 indices of the first test give 60
// different combinations. Index 2, for example, is TestInter at size 14 with the Hebrew text, no
// ellipsis and width 140.
std::unique_ptr<Paragraph> build (const sk_sp<FontCollection>& fonts, int i)
{
    TextStyle style;
    style.setFontFamilies ({ SkString (i % 2 == 0 ? "TestInter" : "TestInterBold") });
    style.setFontSize (12.0f + float (i % 7));
    style.setColor (SK_ColorBLACK);
    style.addFontFeature (SkString ("tnum"), 1);
    ParagraphStyle paragraphStyle;
    if (i % 3 == 0)
        paragraphStyle.setEllipsis (u"\u2026");
    auto builder = ParagraphBuilder::make (paragraphStyle, fonts);
    builder->pushStyle (style);
    builder->addText (texts[i % 5]);
    auto paragraph = builder->Build();
    paragraph->layout (120.0f + float (i % 11) * 10);
    return paragraph;
}
} // namespace

TEST (ParagraphThreadsTest, TwoThreadsLayOutAtTheSameTimeAndPaintEachOthersParagraphs)
{
    const auto fonts = swivel_test::testFontCollection();
    constexpr int count = 60;
    std::vector<float> expected (count);
    for (int i = 0; i < count; ++i)
        expected[size_t (i)] = build (fonts, i)->getHeight();

    std::atomic<int> mismatches { 0 };
    // Sized up front, so no element moves while the threads run. Element i belongs to the message
    // thread until ready reaches i, and to the render thread after that.
    std::vector<std::unique_ptr<Paragraph>> handedOver (count);
    std::atomic<int> ready { -1 };
    std::thread message ([&] {
        for (int i = 0; i < count; ++i)
        {
            handedOver[size_t (i)] = build (fonts, i);
            mismatches += handedOver[size_t (i)]->getHeight() != expected[size_t (i)] ? 1 : 0;
            // Stored last: the release pairs with the acquire load in the render thread, so
            // whoever reads i also sees paragraph i complete.
            ready.store (i, std::memory_order_release);
        }
    });
    std::thread render ([&] {
        std::vector<uint32_t> pixels (200 * 60);
        auto surface = SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (200, 60), pixels.data(), 800);
        for (int i = 0; i < count; ++i)
        {
            // Counts down from 59 while the other thread counts up from 0, so the two work through
            // the styles from opposite ends.
            auto own = build (fonts, count - 1 - i);
            mismatches += own->getHeight() != expected[size_t (count - 1 - i)] ? 1 : 0;
            own->paint (surface->getCanvas(), 0, 0);
            // Paint what the other thread laid out, once it is there.
            while (ready.load (std::memory_order_acquire) < i)
                std::this_thread::yield();
            handedOver[size_t (i)]->paint (surface->getCanvas(), 0, 20);
        }
    });
    message.join();
    render.join();
    EXPECT_EQ (mismatches.load(), 0);
}

TEST (ParagraphThreadsTest, OneLaidOutParagraphIsPaintedAndQueriedByTwoThreadsTogether)
{
    const auto fonts = swivel_test::testFontCollection();
    const std::shared_ptr<const Paragraph> shared = build (fonts, 2); // Latin and Hebrew
    // In UTF-16 units the Hebrew letters are 6 to 9, so a range starting at 7 lies inside the
    // right-to-left run.
    const auto boxesOf = [&shared] (unsigned i) { return shared->getRectsForRange (i, i + 2, RectHeightStyle::kMax, RectWidthStyle::kTight); };
    const auto expectedBoxes = boxesOf (7);
    const auto expectedPosition = shared->getGlyphPositionAtCoordinate (40, 5).position;
    const auto expectedWord = shared->getWordBoundary (8);

    std::atomic<bool> done { false };
    std::atomic<int> frames { 0 };
    std::thread render ([&] {
        std::vector<uint32_t> pixels (200 * 60);
        auto surface = SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (200, 60), pixels.data(), 800);
        // The frame count forces one paint even when all the queries finish before this thread
        // gets going.
        while (! done.load() || frames.load() == 0)
        {
            shared->paint (surface->getCanvas(), 0, 0);
            frames.fetch_add (1);
        }
    });

    int mismatches = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const auto boxes = boxesOf (7);
        mismatches += boxes.size() != expectedBoxes.size() || boxes.front().rect != expectedBoxes.front().rect ? 1 : 0;
        mismatches += shared->getGlyphPositionAtCoordinate (40, 5).position != expectedPosition ? 1 : 0;
        mismatches += shared->getWordBoundary (8) == expectedWord ? 0 : 1;
    }
    // Has to precede the join, since the render loop ends only once this is set.
    done.store (true);
    render.join();
    EXPECT_GT (frames.load(), 0);
    EXPECT_EQ (mismatches, 0);
}
