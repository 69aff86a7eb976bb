// The diagnostics runs set as paragraphs: grouping by justification, the
// line break dropped at the end of each group, and the size that stacks
// them with their spacing.

#include "gui/diagnostics/DiagnosticsParagraphs.h"
#include "gui/diagnostics/DiagnosticsText.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Runs made here share the base style except for justification, so nothing else about their style
// can explain where one group ends and the next begins.
DiagnosticsTextRun paragraphTestRun (const char* text, int32_t justification)
{
    auto style = DiagnosticsTextStyles::base();
    style.justification = justification;
    return { text, style };
}

// Counts the lines as laid out, so an empty line after a trailing break counts as well.
size_t paragraphLineCount (const KilnParagraph& paragraph)
{
    std::vector<skia::textlayout::LineMetrics> lines;
    paragraph.getParagraph()->getLineMetrics (lines);
    return lines.size();
}
} // namespace

TEST (DiagnosticsParagraphs, ConsecutiveRunsOfOneJustificationFormOneParagraphWithoutItsLastLineBreak)
{
    // The six runs form four groups: "Title", "a: 1" with "b: 2", "Click", and "end". The groups
    // follow the order of the runs, so the later left-justified run doesn't rejoin the earlier
    // ones.
    const DiagnosticsRuns runs = { paragraphTestRun ("Title\n", 1), paragraphTestRun ("a: ", 0), paragraphTestRun ("1\n", 0),
                                   paragraphTestRun ("b: 2\n", 0), paragraphTestRun ("Click", 1), paragraphTestRun ("end\n\n", 0) };
    const DiagnosticsParagraphs paragraphs (runs);
    ASSERT_EQ (paragraphs.size(), 4u);
    // Each group loses one break at most. "a: 1\nb: 2\n" becomes two lines, and "end\n\n" keeps
    // its first break, which leaves an empty second line.
    const size_t expectedLines[] = { 1, 2, 1, 2 };
    const int32_t expectedJustification[] = { 1, 0, 1, 0 };
    for (size_t i = 0; i < paragraphs.size(); ++i)
    {
        EXPECT_EQ (paragraphLineCount (paragraphs[i]), expectedLines[i]) << i;
        EXPECT_EQ (paragraphs[i].getJustification(), expectedJustification[i]) << i;
    }
    // A group without text leaves its paragraph for the next group.
    const DiagnosticsParagraphs withEmptyGroup (
        DiagnosticsRuns { paragraphTestRun ("Title\n", 1), paragraphTestRun ("\n", 0), paragraphTestRun ("Click", 1) });
    // The middle run is only a break, so nothing remains once that is dropped. "Click" then takes
    // over its paragraph, giving two instead of three, and the justification becomes 1 instead of
    // 0.
    ASSERT_EQ (withEmptyGroup.size(), 2u);
    EXPECT_EQ (paragraphLineCount (withEmptyGroup[1]), 1u);
    EXPECT_EQ (withEmptyGroup[1].getJustification(), 1);

    // The text after a group's last break goes: no empty last line, and
    // whatever followed that break.
    const DiagnosticsParagraphs withBreak (DiagnosticsRuns { paragraphTestRun ("a: 1\nb: 2\n", 0) });
    const DiagnosticsParagraphs withTail (DiagnosticsRuns { paragraphTestRun ("a: 1\nb: 2\ntail", 0) });
    EXPECT_EQ (paragraphLineCount (withBreak[0]), 2u);
    EXPECT_EQ (paragraphLineCount (withTail[0]), 2u);
    // With the tail cut, both groups hold the same text, so the widths can be compared exactly.
    EXPECT_EQ (withTail.getSize().width, withBreak.getSize().width);
}

TEST (DiagnosticsParagraphs, TheSizeIsTheLongestLineAndTheHeightsWithEightBetweenParagraphs)
{
    DiagnosticsRuns runs;
    auto info = DiagnosticsInfo { { "version", "3.15.0" }, { "channels", "Stereo -> Stereo" } };
    // The null load figures and the names missing from `info` still produce lines, so the fields
    // form one left-justified group between two centred ones.
    buildDiagnosticsText (runs, info, nullptr, nullptr, true);
    const DiagnosticsParagraphs paragraphs (runs);
    ASSERT_EQ (paragraphs.size(), 3u) << "heading, fields, click line";

    float longest = 0, heights = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i)
    {
        longest = std::max (longest, paragraphs[i].getParagraph()->getLongestLine());
        heights += paragraphs[i].getParagraph()->getHeight();
    }
    const auto size = paragraphs.getSize();
    EXPECT_EQ (size.width, longest);
    // Three paragraphs have two gaps, which adds 2 * 8 = 16 to the summed heights; nothing is
    // added above the first or below the last.
    EXPECT_FLOAT_EQ (size.height, heights + 2 * DiagnosticsParagraphs::paragraphSpacing);
    EXPECT_GT (size.width, 50.0f);
    // A width below the measuring width shows that the size comes from the text and not from the
    // width it was laid out in.
    EXPECT_LT (size.width, DiagnosticsParagraphs::measuringWidth);

    const DiagnosticsParagraphs single (DiagnosticsRuns { paragraphTestRun ("only\n", 0) });
    EXPECT_FLOAT_EQ (single.getSize().height, single[0].getParagraph()->getHeight()) << "no spacing for one";

    // Without runs there is no line to measure and no gap to count, so both dimensions are zero.
    const DiagnosticsParagraphs none (DiagnosticsRuns {});
    EXPECT_EQ (none.getSize().width, 0.0f);
    EXPECT_EQ (none.getSize().height, 0.0f);
}

namespace
{
/** The strongest alpha in column `x` over the rows from `top` to `bottom`. */
int strongestAlphaInColumn (const swivel_test::RasterCanvas& raster, int x, int top, int bottom)
{
    int strongest = 0;
    // Both end rows are included and clamped to the raster, so a row next to its edge can be asked
    // for. A range wholly outside gives 0.
    for (int y = std::max (top, 0); y <= std::min (bottom, raster.height() - 1); ++y)
        strongest = std::max (strongest, raster.alpha (x, y));
    return strongest;
}
} // namespace

TEST (DiagnosticsParagraphs, SeparatorsLieInTheMiddleOfEachGapAndKeepFourPixelsFromBothSides)
{
    struct SeparatorCase
    {
        const char* name;
        DiagnosticsRuns runs;
        size_t paragraphs;
    };
    // In the second case no group follows the empty one to take over its paragraph, so it stays
    // and the count is 2.
    const SeparatorCase cases[] = {
        { "two left runs, then a centred one", { paragraphTestRun ("first\n", 0), paragraphTestRun ("second\n", 0), paragraphTestRun ("third\n", 1) }, 2 },
        { "a last paragraph without text", { paragraphTestRun ("Title\n", 1), paragraphTestRun ("\n", 0) }, 2 },
        { "three groups", { paragraphTestRun ("Title\n", 1), paragraphTestRun ("a: 1\nb: 2\n", 0), paragraphTestRun ("Click\n", 1) }, 3 },
        { "one paragraph", { paragraphTestRun ("only\n", 1) }, 1 },
    };
    constexpr uint32_t black = 0xFF000000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DiagnosticsParagraphs paragraphs (c.runs, black);
        ASSERT_EQ (paragraphs.size(), c.paragraphs);
        const auto size = paragraphs.getSize();
        // The raster is a little larger than the layout below. The 20 added to the longest line
        // keeps every line from wrapping, so the heights measured before `layout` still hold after
        // it.
        const int width = int (size.width + 20) + 4, height = int (size.height) + 4;
        paragraphs.layout (size.width + 20);
        swivel_test::RasterCanvas raster (width, height);
        paragraphs.paint (raster.canvas(), float (width), black);

        // This repeats the vertical steps expected of `paint`: start at the inset, then add a gap
        // before each paragraph but the first, then the paragraph's height.
        float y = DiagnosticsParagraphs::inset;
        std::vector<int> separatorRows;
        for (size_t i = 0; i < paragraphs.size(); ++i)
        {
            if (i > 0)
            {
                // Half of the gap of 8 is 4. The cast drops the fraction, so the checks below
                // search one row to either side.
                separatorRows.push_back (int (y + 4));
                y += DiagnosticsParagraphs::paragraphSpacing;
            }
            y += paragraphs[i].isEmpty() ? 0.0f : paragraphs[i].getParagraph()->getHeight();
        }
        EXPECT_FLOAT_EQ (y - DiagnosticsParagraphs::inset, size.height) << "an empty paragraph still gets its gap";
        for (const int row : separatorRows)
        {
            SCOPED_TRACE (testing::Message() << "separator at " << row);
            // Columns 5 and `width - 6` lie one pixel inside the line's ends, clear of any
            // softened edge.
            for (const int x : { 5, width / 2, width - 6 })
            {
                const int alpha = strongestAlphaInColumn (raster, x, row - 1, row + 1);
                EXPECT_GT (alpha, 0) << x;
                // The upper bound tells the separator from text, as opaque black strokes could
                // exceed it.
                EXPECT_LE (alpha, int (DiagnosticsParagraphs::separatorAlpha)) << x;
            }
            // These are the innermost columns of the two margins: 0 to 3 on the left, and `width -
            // 4` to `width - 1` on the right.
            for (const int x : { 3, width - 4 })
                EXPECT_EQ (strongestAlphaInColumn (raster, x, row - 1, row + 1), 0) << "4 px kept at x " << x;
        }
        if (separatorRows.empty())
        {
            // The single paragraph is centred with about 10 pixels free on each side, so its text
            // doesn't reach column 5 and only a separator could leave ink there.
            EXPECT_EQ (strongestAlphaInColumn (raster, 5, 0, height - 1), 0) << "no separator for one paragraph";
        }
    }
}
