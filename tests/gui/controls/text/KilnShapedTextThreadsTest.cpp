/*
 * Shapes and draws a small table of texts on one thread and keeps the results as the reference,
 * then repeats the same work on two threads at once and counts every result that differs. Shapes
 * are compared as text descriptions, drawings pixel by pixel. The reference vectors are filled
 * before the threads start and only read afterwards, so the atomic counter is the one test
 * variable both threads write.
 */
#include "gui/controls/text/KilnShapedText.h"
#include "gui/controls/text/KilnTextInRect.h"
#include "platform/skia/text/SkTextBlobPriv.h"
#include "support/RasterCanvas.h"
#include "support/ShapedTextStyles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace
{
using namespace swivel_test;

const std::vector<std::string> texts {
    "Gain 12.5 dB",
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D",
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 12",
    "Pan \xE2\x86\x92 \xE2\x9C\x93 \xE2\x99\xAB",
    "Phase Pan Amt 100 %",
};

/** A style per text and step: the project's ids, some with axes (each
    style then has a typeface of its own). */
KilnTextStyle styleFor (size_t text, int step)
{
    // The step shifts which font a text gets, so one text meets a different font in each step:
    // text 3 has font 3 at step 0 and font 0 at step 1.
    const int32_t fontId = int32_t ((text + size_t (step)) % 4);
    // With steps 0 to 2, only step 2 takes this branch and asks for the weight axis.
    if (step % 3 == 2)
        return KilnTextStyle (fontId, 0xFF000000, 0, 0xFF111111, 0, 13, { { wght, 700 } }, projectTypefaces());
    return projectStyle (fontId, 13);
}

/** What a shaped record shows: each glyph, position and cluster, each run's text and family. */
std::string describe (const KilnShapedText& record)
{
    std::ostringstream description;
    description << record.bounds.width() << " " << record.bounds.height() << ";";
    for (SkTextBlobRunIterator run (record.blob.get()); ! run.done(); run.next())
    {
        SkString family;
        run.font().getTypeface()->getFamilyName (&family);
        description << family.c_str() << " [" << std::string_view (run.text(), run.textSize()) << "]";
        // Only the x of a position is written, so a purely vertical shift shows up in the pixel
        // comparison, not here.
        for (uint32_t i = 0; i < run.glyphCount(); ++i)
            description << " " << run.glyphs()[i] << "@" << run.points()[i].fX << "/" << run.clusters()[i];
        description << ";";
    }
    return description.str();
}

std::vector<uint32_t> drawn (const std::string& text, const KilnTextStyle& style)
{
    RasterCanvas raster (160, 30);
    raster.canvas()->scale (1.5f, 1.5f);
    // Scale 1.5 turns the 100 by 20 rectangle into 150 by 30 pixels, which fits the raster; the
    // offset of 0.25 lands at 0.375 of a pixel, so glyphs are drawn off the pixel grid.
    drawTextInRect (raster.canvas(), text.c_str(), style, 0, SkRect::MakeXYWH (0.25f, 0, 100, 20));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            pixels.push_back (raster.pixel (x, y));
    return pixels;
}
} // namespace

TEST (KilnShapedTextThreadsTest, TheMessageAndRenderThreadsShapeAndDrawAtOnceWithTheSameResults)
{
    constexpr int steps = 3;
    std::vector<std::string> expectedShapes;
    std::vector<std::vector<uint32_t>> expectedPixels;
    for (int step = 0; step < steps; ++step)
        for (size_t t = 0; t < texts.size(); ++t)
        {
            KilnShapedText record;
            shapeText (record, texts[t], styleFor (t, step));
            // Pushed step by step and text by text, so the result of text t at a step sits at step
            // * texts.size() + t: step 2, text 3 is entry 13 of 15. Both lambdas below rely on
            // this order.
            expectedShapes.push_back (describe (record));
            expectedPixels.push_back (drawn (texts[t], styleFor (t, step)));
        }

    constexpr int rounds = 20;
    // The threads only count; the one expectation runs on the main thread after both have ended.
    std::atomic<int> mismatches { 0 };
    const auto shapeAll = [&] {
        for (int round = 0; round < rounds; ++round)
            for (int step = 0; step < steps; ++step)
                for (size_t t = 0; t < texts.size(); ++t)
                {
                    KilnShapedText record;
                    shapeText (record, texts[t], styleFor (t, step));
                    mismatches += describe (record) != expectedShapes[size_t (step) * texts.size() + t] ? 1 : 0;
                }
    };
    const auto drawAll = [&] {
        for (int round = 0; round < rounds / 4; ++round)
            for (int step = 0; step < steps; ++step)
                for (size_t t = 0; t < texts.size(); ++t)
                    mismatches += drawn (texts[t], styleFor (t, step)) != expectedPixels[size_t (step) * texts.size() + t] ? 1 : 0;
    };
    // The two threads run the halves in opposite order, so that shaping on one can overlap drawing
    // on the other as well as its own kind.
    std::thread message ([&] {
        shapeAll();
        drawAll();
    });
    std::thread render ([&] {
        drawAll();
        shapeAll();
    });
    // Both lambdas capture locals of this test by reference, so the threads must be joined before
    // the count is read and before those locals go out of scope.
    message.join();
    render.join();
    EXPECT_EQ (mismatches.load(), 0);
}
