// The metrics of real laid-out lines: code points against the layout's
// UTF-16 positions, boxes, hit tests and words.

#include "gui/controls/texteditor/KilnParagraphMetrics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
std::shared_ptr<const KilnParagraph> laidOutLine (const std::string& utf8)
{
    auto line = std::make_shared<KilnParagraph>();
    line->buildParagraph (false);
    line->addText (utf8, KilnTextStyle (1, 0xffffffff, 0, 0xff111111, 0, 14.5f));
    // The width is far larger than these short texts need, so they stay on one line.
    line->layout (10000);
    return line;
}
} // namespace

TEST (KilnParagraphMetrics, CodePointsOutsideTheBasicPlaneCountOnce)
{
    // "a", U+1F600, "b": three code points, four UTF-16 units.
    const std::u32string text = U"a\U0001F600b";
    // The literal is split because a hex escape takes every hex digit that follows: joined, the b
    // would become part of \x80.
    const KilnParagraphMetrics metrics (laidOutLine ("a\xf0\x9f\x98\x80"
                                                     "b"),
                                        text);
    EXPECT_EQ (metrics.toUtf16 (0), 0u);
    // The a takes one UTF-16 unit and the emoji two, so code point 2, the b, starts at unit 3. An
    // index past the end, such as 99, is held at the end, 4.
    EXPECT_EQ (metrics.toUtf16 (2), 3u);
    EXPECT_EQ (metrics.toUtf16 (3), 4u);
    EXPECT_EQ (metrics.toUtf16 (99), 4u);
    EXPECT_EQ (metrics.toCodePoint (3), 2u);
    EXPECT_EQ (metrics.toCodePoint (4), 3u);

    EXPECT_EQ (metrics.positionAt (1e6f, 5), 3u) << "past the end: the end, in code points";
    EXPECT_EQ (metrics.positionAt (-50, 5), 0u);
    const auto last = metrics.firstBox ({ 2, 3 });
    ASSERT_TRUE (last.has_value());
    EXPECT_NEAR (last->right, metrics.textWidth(), 0.5f);
    // Half a pixel inside the right edge of the b is nearer its end than its start, so the hit
    // gives the position after it.
    EXPECT_EQ (metrics.positionAt (last->right - 0.5f, 5), 3u);
}

TEST (KilnParagraphMetrics, WordsAndBoxesOfPlainAndHebrewText)
{
    const std::u32string text = U"ab \u05e9\u05dc\u05d5\u05dd cd";
    const KilnParagraphMetrics metrics (laidOutLine ("ab \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d cd"), text);
    // Indices count code points in logical order: ab is 0 to 1, the Hebrew word 3 to 6 and cd 8 to
    // 9. Ranges exclude their end, hence 3 to 7 and 8 to 10.
    EXPECT_EQ (metrics.wordAround (4), (KilnTextRange { 3, 7 }));
    EXPECT_EQ (metrics.wordAround (9), (KilnTextRange { 8, 10 }));

    const auto firstHebrew = metrics.firstBox ({ 3, 4 });
    const auto lastHebrew = metrics.firstBox ({ 6, 7 });
    ASSERT_TRUE (firstHebrew.has_value() && lastHebrew.has_value());
    // The first letter in the text lies furthest right, so a box's left edge falls as the index
    // grows.
    EXPECT_GT (firstHebrew->left, lastHebrew->left) << "right to left";
    EXPECT_FALSE (metrics.firstBox ({ 4, 4 }).has_value());
}

TEST (KilnParagraphMetrics, NoLayoutIsEmpty)
{
    const KilnParagraphMetrics none (nullptr, U"abc");
    EXPECT_TRUE (none.isEmpty());
    EXPECT_EQ (none.textWidth(), 0);
    EXPECT_EQ (none.positionAt (10, 10), 0u);
    EXPECT_FALSE (none.firstBox ({ 0, 1 }).has_value());

    // A paragraph that was built but never laid out must count as empty, just like a null one.
    auto unlaid = std::make_shared<KilnParagraph>();
    unlaid->buildParagraph (false);
    EXPECT_TRUE (KilnParagraphMetrics (unlaid, U"").isEmpty());
}
