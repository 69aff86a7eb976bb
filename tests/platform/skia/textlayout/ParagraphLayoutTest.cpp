/*
 * Lays out short paragraphs and checks their line metrics, their widths and the pixels they paint.
 * Most tests go through one helper that builds a paragraph with a single style and lays it out at
 * a given width, using a font collection shared by the whole file. The box font has round
 * advances, so expected widths are plain sums; Inter is used where weight, slant, width or real
 * digit shapes matter. The last tests paint onto rasters to tie the metrics to the ink and to
 * leave a sheet for viewing.
 */
#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/textlayout/ParagraphBuilder.h"
#include "support/RasterCanvas.h"
#include "support/TestFontCollection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace skia::textlayout;
using namespace swivel_test;

/** The test collection, made once: loading fonts is slow. */
const sk_sp<FontCollection>& fonts()
{
    static const sk_sp<FontCollection> collection = testFontCollection();
    return collection;
}

TextStyle styleOf (const char* family, SkScalar size = 20, SkColor colour = SK_ColorBLACK)
{
    TextStyle style;
    style.setFontFamilies ({ SkString (family) });
    style.setFontSize (size);
    style.setColor (colour);
    return style;
}

// Goes from style to text to Build() to layout(), and the order matters: a style applies to text
// added after it is pushed, and lines exist once layout() has run. The text is passed with its
// length, so an empty string works too.
std::unique_ptr<Paragraph> laidOut (const std::string& text, const TextStyle& style, SkScalar width,
                                    ParagraphStyle paragraphStyle = ParagraphStyle())
{
    auto builder = ParagraphBuilder::make (paragraphStyle, fonts());
    builder->pushStyle (style);
    builder->addText (text.data(), text.size());
    builder->pop();
    auto paragraph = builder->Build();
    paragraph->layout (width);
    return paragraph;
}

std::vector<LineMetrics> linesOf (Paragraph& paragraph)
{
    std::vector<LineMetrics> lines;
    paragraph.getLineMetrics (lines);
    return lines;
}

// Sets the ellipsis but no line limit; the ellipsis alone is enough to hold the text to one line.
ParagraphStyle withEllipsis (TextAlign align = TextAlign::kLeft)
{
    ParagraphStyle style;
    style.setEllipsis (u"\u2026");
    style.setTextAlign (align);
    return style;
}

// One row of the table below: a text, the width and style it is laid out with, and what should
// come out. The height is not listed, as it follows from the number of lines.
struct LayoutCase
{
    std::string name;
    std::string text;
    SkScalar width;
    ParagraphStyle style;
    size_t lines;
    SkScalar longestLine;
    SkScalar firstLineLeft;
};

ParagraphStyle aligned (TextAlign align)
{
    ParagraphStyle style;
    style.setTextAlign (align);
    return style;
}

ParagraphStyle twoLines()
{
    ParagraphStyle style;
    style.setMaxLines (2);
    return style;
}
} // namespace

// Box font at size 20: lower-case letters 10 px, 'i' and 'l' 5, space 5, line height 20.
TEST (ParagraphLayoutTest, WrapAlignEllipsisAndEdgeCasesAsTheParagraphInterfaceHasThem)
{
    // "aaa bbb" is 30 + 5 + 30 = 65 and the third word would make 100, so a width of 75 gives two
    // lines. Alignment uses the visible 30 px: (100 - 30) / 2 = 35 centred and 100 - 30 = 70 at
    // the right, with trailing spaces not counted. Ten letters at width 35 break as 3, 3, 3 and 1.
    // The ellipsis counts towards the line: 71, where plain "aaa bbb" has 65.
    const std::vector<LayoutCase> cases = {
        { "wraps at the width", "aaa bbb ccc", 75, {}, 2, 65, 0 },
        { "one line when it fits", "aaa bbb ccc", 200, {}, 1, 100, 0 },
        { "centred in the layout width", "aaa", 100, aligned (TextAlign::kCenter), 1, 30, 35 },
        { "right in the layout width", "aaa", 100, aligned (TextAlign::kRight), 1, 30, 70 },
        { "trailing spaces hang", "aaa   ", 100, aligned (TextAlign::kRight), 1, 30, 70 },
        { "hard break", "aaa\nbbbb", 200, {}, 2, 40, 0 },
        { "ellipsis without a line limit is one line", "aaa bbb ccc", 75, withEllipsis(), 1, 71, 0 },
        { "also across a hard break", "aaa\nbbb", 200, withEllipsis(), 1, 30, 0 },
        { "a line limit without an ellipsis drops lines", "aaa bbb ccc ddd", 35, twoLines(), 2, 30, 0 },
        { "a word longer than the width breaks inside", "aaaaaaaaaa", 35, {}, 4, 30, 0 },
        { "empty text is one empty line", "", 100, {}, 1, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto paragraph = laidOut (c.text, styleOf ("TestBoxes"), c.width, c.style);
        const auto lines = linesOf (*paragraph);
        // Fatal, because the checks below read lines[0].
        ASSERT_EQ (lines.size(), c.lines);
        EXPECT_FLOAT_EQ (paragraph->getHeight(), 20.0f * c.lines);
        EXPECT_NEAR (paragraph->getLongestLine(), c.longestLine, 0.01);
        EXPECT_NEAR (lines[0].fLeft, c.firstLineLeft, 0.01);
        EXPECT_FLOAT_EQ (paragraph->getMaxWidth(), c.width);
        EXPECT_EQ (paragraph->unresolvedGlyphs(), 0);
        EXPECT_NEAR (lines[0].fBaseline, 16, 0.01) << "ascent 800 of 1000 units in a 20 px line";
    }
}

TEST (ParagraphLayoutTest, LineMetricsFollowTheText)
{
    // "aaa bbb" needs 65 px and gets 55, so the first break is a soft one at the space and the
    // second is the newline at index 7. The space (3) and the newline (7) fall between the lines,
    // which therefore start at 0, 4 and 8.
    auto paragraph = laidOut ("aaa bbb\nccc", styleOf ("TestBoxes"), 55);
    const auto lines = linesOf (*paragraph);
    ASSERT_EQ (lines.size(), 3u);
    EXPECT_EQ (lines[0].fStartIndex, 0u);
    EXPECT_EQ (lines[0].fEndExcludingWhitespaces, 3u);
    EXPECT_FALSE (lines[0].fHardBreak);
    EXPECT_EQ (lines[1].fStartIndex, 4u);
    EXPECT_EQ (lines[1].fEndIndex, 7u);
    EXPECT_TRUE (lines[1].fHardBreak);
    EXPECT_EQ (lines[2].fStartIndex, 8u);
    // Two lines of 20 px above, plus the baseline at 16 within its own line.
    EXPECT_FLOAT_EQ (lines[2].fBaseline, 56);
    EXPECT_EQ (lines[2].fLineNumber, 2u);

    // Takes effect on lines already laid out, without another layout() call: the 30 px line in 55
    // px moves to 25.
    paragraph->updateTextAlign (TextAlign::kRight);
    EXPECT_FLOAT_EQ (linesOf (*paragraph)[0].fLeft, 25);
}

TEST (ParagraphLayoutTest, FeaturesReachTheShaper)
{
    TextStyle proportional = styleOf ("TestBoxes");
    TextStyle tabular = proportional;
    tabular.addFontFeature (SkString ("tnum"), 1);
    // The box font has different advances for different features, so the width shows whether a
    // feature was applied: the digit 1 takes 7 px by default and 11 with tnum, giving 28 and 44
    // for four of them. With ss01 the letter a grows from 10 px to 14.
    EXPECT_NEAR (laidOut ("1111", proportional, 500)->getLongestLine(), 28, 0.01);
    EXPECT_NEAR (laidOut ("1111", tabular, 500)->getLongestLine(), 44, 0.01);
    EXPECT_NEAR (laidOut ("0000", tabular, 500)->getLongestLine(), 44, 0.01);

    TextStyle stylisticSet = proportional;
    stylisticSet.addFontFeature (SkString ("ss01"), 1);
    EXPECT_NEAR (laidOut ("a", stylisticSet, 500)->getLongestLine(), 14, 0.01);

    // Inter's tabular figures: every digit the same advance.
    TextStyle interTabular = styleOf ("TestInter");
    interTabular.addFontFeature (SkString ("tnum"), 1);
    EXPECT_NEAR (laidOut ("1111", interTabular, 500)->getLongestLine(), laidOut ("8888", interTabular, 500)->getLongestLine(), 0.01);
    // The control for the line above: without tnum, Inter's 1 is narrower than its 8, so the equal
    // widths come from the feature.
    EXPECT_LT (laidOut ("1111", styleOf ("TestInter"), 500)->getLongestLine(), laidOut ("8888", styleOf ("TestInter"), 500)->getLongestLine());
}

TEST (ParagraphLayoutTest, RegisteredVariationsAreHeavierSlantedAndNarrowerThanTheDefault)
{
    const std::string text = "Hamburgefonstiv";
    const SkScalar regular = laidOut (text, styleOf ("TestInter"), 1000)->getLongestLine();
    EXPECT_GT (laidOut (text, styleOf ("TestInterBold"), 1000)->getLongestLine(), regular * 1.04f);
    EXPECT_NEAR (laidOut (text, styleOf ("TestInterNarrow"), 1000)->getLongestLine(), regular * 0.5f, 0.05f);

    // The slant is seen in the ink: the top of an I moves right of its foot.
    const auto inkColumns = [] (Paragraph& p, int row) {
        RasterCanvas raster (60, 40);
        p.paint (raster.canvas(), 10, 5);
        int first = -1;
        for (int x = 0; x < 60 && first < 0; ++x)
            first = raster.alpha (x, row) > 128 ? x : -1;
        return first;
    };
    auto upright = laidOut ("I", styleOf ("TestInter", 30), 100);
    auto slanted = laidOut ("I", styleOf ("TestInterSlanted", 30), 100);
    EXPECT_EQ (inkColumns (*upright, 12), inkColumns (*upright, 30));
    // The rows are 18 px apart, and at 10 degrees that is 18 × 0.18, or about 3 px sideways;
    // asking for 2 leaves room for rounding to whole columns.
    EXPECT_GE (inkColumns (*slanted, 12) - inkColumns (*slanted, 30), 2);
}

TEST (ParagraphLayoutTest, FontsFromFileAndMemoryResolveAndFallbackCoversOtherScripts)
{
    // The box font from memory: widths only it gives.
    EXPECT_NEAR (laidOut ("Hello world", styleOf ("TestBoxes"), 500)->getLongestLine(), 93, 0.01);
    // Inter from its file: the same advances as its typeface measures (no kerning in "lllll").
    EXPECT_NEAR (laidOut ("lllll", styleOf ("TestInter"), 500)->getLongestLine(),
                 SkFont (interTypeface(), 20).measureText ("lllll", 5, SkTextEncoding::kUTF8), 0.01);

    // Hebrew, Arabic and symbols, each in the box font's style. A count of zero unresolved glyphs
    // means that some font in the collection supplied each character.
    for (const char* text : { "Hello \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ok", "\xE2\x9C\x93 \xE2\x99\xAF" })
    {
        auto paragraph = laidOut (text, styleOf ("TestBoxes"), 500);
        EXPECT_EQ (paragraph->unresolvedGlyphs(), 0) << text;
        EXPECT_GT (paragraph->getLongestLine(), 30) << text;
    }

    // A family nobody registered falls back to the default manager's fonts.
    auto unknown = laidOut ("Hello", styleOf ("NoSuchFamily"), 500);
    EXPECT_EQ (unknown->unresolvedGlyphs(), 0);
    EXPECT_GT (unknown->getLongestLine(), 30);

    // And with the system's fonts as the default manager.
    auto system = sk_make_sp<FontCollection>();
    auto assets = sk_make_sp<TypefaceFontProvider>();
    assets->registerTypeface (boxesTypeface(), SkString ("TestBoxes"));
    system->setAssetFontManager (assets);
    system->setDefaultFontManager (SkFontMgr::RefDefault());
    auto builder = ParagraphBuilder::make (ParagraphStyle(), system);
    builder->pushStyle (styleOf ("NoSuchFamily"));
    builder->addText ("Hello");
    auto paragraph = builder->Build();
    paragraph->layout (500);
    EXPECT_EQ (paragraph->unresolvedGlyphs(), 0);
    EXPECT_GT (paragraph->getLongestLine(), 30);
}

TEST (ParagraphLayoutTest, WhatIsDrawnAgreesWithTheMetrics)
{
    ParagraphStyle centred;
    centred.setTextAlign (TextAlign::kCenter);
    // The width of 133 is chosen so that the centred text starts on a whole pixel, which lets the
    // ink be compared exactly.
    auto paragraph = laidOut ("Hello world", styleOf ("TestBoxes"), 133, centred);
    RasterCanvas raster (160, 30);
    paragraph->paint (raster.canvas(), 5, 4);
    raster.writePng ("paragraph-agrees-with-metrics");

    // Centred: (133 - 93) / 2 = 20 from the box's left at 5; ink starts one pixel in (side bearing).
    const Ink ink = raster.inkBounds();
    EXPECT_EQ (ink.left, 5 + 20 + 1);
    // Two separate pixels come off the right: one for the side bearing of the last letter and one
    // because the bounds name the last inked column, not the edge after it.
    EXPECT_EQ (ink.right, 5 + 20 + 93 - 1 - 1);
    EXPECT_EQ (ink.top, 4 + 16 - 14) << "cap height above the baseline at 16";
    EXPECT_EQ (ink.bottom, 4 + 16 - 1);

    // Drawn through a scaled canvas, the glyphs are scaled with it.
    RasterCanvas doubled (320, 60);
    doubled.canvas()->scale (2, 2);
    paragraph->paint (doubled.canvas(), 5, 4);
    doubled.writePng ("paragraph-on-a-canvas-scaled-by-2");
    const Ink scaled = doubled.inkBounds();
    EXPECT_EQ (scaled.left, 2 * ink.left);
    // The bounds are inclusive, so a last column n covers n to n + 1. Doubled, that ends at 2n + 2
    // and the last column is 2n + 1: 116 becomes 233. The left and top edges simply double.
    EXPECT_EQ (scaled.right, 2 * ink.right + 1);
    EXPECT_EQ (scaled.top, 2 * ink.top);
    EXPECT_EQ (scaled.bottom, 2 * ink.bottom + 1);
}

TEST (ParagraphLayoutTest, SampleSheetForAPersonToLookAt)
{
    RasterCanvas raster (420, 330);
    SkCanvas& canvas = *raster.canvas();
    // White paper, so that any pixel of another colour counts as ink in the checks at the end.
    canvas.clear (SK_ColorWHITE);
    SkScalar y = 6;
    std::vector<std::pair<int, int>> lineBands; ///< the rows each line was laid into
    // Lays out and paints one line at the current y, notes the rows it took and moves y down by
    // its height and a gap of 4. The calls depend on each other through y, so their order is the
    // order on the sheet.
    const auto line = [&] (const std::string& text, const TextStyle& style, ParagraphStyle paragraphStyle = ParagraphStyle(), SkScalar width = 400) {
        auto p = laidOut (text, style, width, paragraphStyle);
        p->paint (&canvas, 10, y);
        lineBands.emplace_back (int (y), int (y + p->getHeight()));
        y += p->getHeight() + 4;
    };
    line ("Inter regular 0123456789", styleOf ("TestInter", 22));
    line ("Inter weight 800 0123456789", styleOf ("TestInterBold", 22));
    line ("Inter slant -10 0123456789", styleOf ("TestInterSlanted", 22));
    line ("Inter synthesised width 50 0123456789", styleOf ("TestInterNarrow", 22));
    TextStyle tabular = styleOf ("TestInter", 22);
    tabular.addFontFeature (SkString ("tnum"), 1);
    line ("1111 8888 tabular", tabular);
    line ("1111 8888 proportional", styleOf ("TestInter", 22));
    line ("An ellipsis cuts this long line where it stops fitting in the width", styleOf ("TestInter", 22), withEllipsis(), 300);
    line ("Fallback: \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xE2\x9C\x93 \xE2\x99\xAF \xE2\x99\xAD", styleOf ("TestInter", 22));
    line ("The tests' box font: Hello 1234", styleOf ("TestBoxes", 22));

    SkPaint outline;
    outline.setAntiAlias (true);
    outline.setStyle (SkPaint::kStroke_Style);
    outline.setStrokeWidth (1);
    outline.setColor (0xFF2040A0);
    // Drawn directly on the canvas and not as a paragraph, so y + 30 is the baseline and not the
    // top. The 12 is the number of bytes in the text.
    canvas.drawSimpleText ("Outline text", 12, SkTextEncoding::kUTF8, 10, y + 30, SkFont (withAxes (interTypeface(), { { wght, 800 } }), 34), outline);
    raster.writePng ("paragraph-sample-sheet");

    // One band for each line() call above. A line added to the sheet changes this count and uses
    // up some of the height checked below.
    ASSERT_EQ (lineBands.size(), 9u);
    for (size_t i = 0; i < lineBands.size(); ++i)
        EXPECT_GT (raster.pixelsOtherThan (0xFFFFFFFF, 10, lineBands[i].first, 410, lineBands[i].second), 0) << "line " << i << " is inked";
    EXPECT_LE (lineBands.back().second, 330 - 40) << "every line and the outline text fit on the sheet";
    EXPECT_GT (raster.pixelsOtherThan (0xFFFFFFFF, 10, int (y), 410, int (y) + 40), 0) << "the outline text is inked";
}
