// Pictures of shaped text in the project's own fonts, for a person to look
// at (png/ in this folder of the build tree), in light and dark: value
// texts with units, right-to-left and mixed labels, fallback characters,
// outlined text, every alignment in a rectangle, and a label scaled in
// small steps as the text button's swell scales it.

#include "gui/controls/text/KilnShapedTextLine.h"
#include "gui/controls/text/KilnTextInRect.h"
#include "support/RasterCanvas.h"
#include "support/ShapedTextStyles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace
{
using namespace swivel_test;

struct Scheme
{
    // The name becomes the ending of the picture's file name, so it must differ between schemes or
    // one picture would overwrite the other.
    const char* name;
    // The text colour has alpha 0xD9, about 85 %, and the faint colour 0x26, about 15 %; strongInk
    // depends on this gap.
    SkColor background, text, faint;
};

const Scheme schemes[] { { "light", 0xFFF2F2F2, 0xD9000000, 0x26000000 }, { "dark", 0xFF2A2A2D, 0xD9FFFFFF, 0x26FFFFFF } };

/** How many pixels stand far from the background: the text's, since the
    frames are faint. */
int strongInk (const RasterCanvas& raster, const Scheme& scheme)
{
    // Red alone is enough because text and frames are black or white over a nearly grey
    // background. On light, red is 242: a frame blends to about 206, 36 away, and text to about
    // 36, 206 away. On dark, red is 42: a frame reaches about 74 and text about 223. The limit of
    // 0x60, 96, lies between the two in both schemes, so a new scheme has to keep it there.
    const int backgroundRed = int ((scheme.background >> 16) & 0xFF);
    int count = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            count += std::abs (raster.red (x, y) - backgroundRed) > 0x60 ? 1 : 0;
    return count;
}

/** Draws a scene at scale 2 on the scheme's background and writes it. */
void picture (const std::string& name, int width, int height, const std::function<void (SkCanvas*, const Scheme&)>& scene)
{
    for (const auto& scheme : schemes)
    {
        // Width and height are in scene units; the raster has twice as many pixels each way to
        // match the scale set below.
        RasterCanvas raster (width * 2, height * 2);
        raster.canvas()->clear (scheme.background);
        raster.canvas()->scale (2, 2);
        // The scene runs once per scheme, so it has to build its content anew from the scheme it
        // is given and keep no state between calls.
        scene (raster.canvas(), scheme);
        raster.writePng (name + "-" + scheme.name);
        EXPECT_GT (raster.inkBounds().right, 0);
        // The ink bounds above would be met by the frames alone, so this count is what shows that
        // text was drawn.
        EXPECT_GT (strongInk (raster, scheme), 100) << name << "-" << scheme.name << ": the text is drawn, not only the frames";
    }
}

void frame (SkCanvas* canvas, const SkRect& rect, SkColor colour)
{
    // The stroke width stays at Skia's default of zero, a hairline one device pixel wide whatever
    // the scale. The half-unit inset keeps it inside the rectangle.
    SkPaint paint;
    paint.setStyle (SkPaint::kStroke_Style);
    paint.setColor (colour);
    canvas->drawRect (rect.makeInset (0.5f, 0.5f), paint);
}
} // namespace

TEST (ShapedTextPicturesTest, ValueTextsWithUnits)
{
    // Each pair becomes two runs of one line; the row with an empty unit covers a second run
    // without text.
    const std::pair<const char*, const char*> values[] { { "12.5", " dB" }, { "-3.0", " ms" }, { "100", " %" }, { "1/4", " note" }, { "+6.02", " dB" }, { "L 45", " %" }, { "0.707", "" }, { "1234", " Hz" } };
    picture ("value-texts", 240, 170, [&values] (SkCanvas* canvas, const Scheme& scheme) {
        float y = 6;
        for (const auto& [value, unit] : values)
        {
            // Each value is drawn twice in its row, with alignment 1 in the column at x 10 and
            // alignment 2 in the one at x 120.
            for (const int alignment : { 1, 2 })
            {
                const float x = alignment == 1 ? 10.0f : 120.0f;
                frame (canvas, SkRect::MakeXYWH (x, y, 100, 18), scheme.faint);
                KilnShapedTextLine line;
                // Value and unit differ in font and size, 15 against 11, so the picture shows how
                // two unlike runs sit together on one line.
                line.appendRun (value, projectStyle (3, 15, scheme.text));
                line.appendRun (unit, projectStyle (0, 11, scheme.text));
                line.alignment = alignment;
                // The runs are appended by hand here, so the test sets the flag itself, after the
                // line is complete and before it is drawn.
                line.ready = true;
                line.drawInRect (canvas, { x, y }, { 100, 18 });
            }
            y += 20;
        }
    });
}

TEST (ShapedTextPicturesTest, RightToLeftMixedFallbackAndOutlinedLabels)
{
    // The number beside each text is its outline width; 0 means no outline.
    const std::pair<const char*, int> labels[] {
        { "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", 0 },                                 // Hebrew
        { "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85", 0 }, // Arabic
        { "Gain \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12 dB", 0 },                                                       // mixed
        { "Pan \xE2\x86\x92 \xE2\x9C\x93 \xE2\x99\xAB \xE2\x88\x9E \xCE\xA9 \xE2\x98\x85", 0 },                     // fallback
        { "Outlined Title", 2 },
    };
    picture ("labels", 240, 130, [&labels] (SkCanvas* canvas, const Scheme& scheme) {
        float y = 5;
        for (const auto& [text, outline] : labels)
        {
            const SkRect rect = SkRect::MakeXYWH (10, y, 220, 22);
            frame (canvas, rect, scheme.faint);
            // The outlined label is white with a near-black outline in both schemes. On the light
            // background its fill is too close to count as strong ink, so there only the outline
            // stands out.
            const SkColor fill = outline > 0 ? 0xFFFFFFFF : scheme.text;
            drawTextInRect (canvas, text, projectStyle (0, 14, fill, 1, outline, 0xFF111111), 0, rect);
            y += 24;
        }
    });
}

TEST (ShapedTextPicturesTest, EveryAlignmentInARectangle)
{
    picture ("alignments", 330, 110, [] (SkCanvas* canvas, const Scheme& scheme) {
        for (int justification = 0; justification < 3; ++justification)
            for (int row = 0; row < 2; ++row)
            {
                // The rows use the vertical values 0 and 2.
                const int vertical = row == 0 ? 0 : 2;
                // Cells are 100 wide at a pitch of 105, so the third spans 220 to 320 of the 330
                // units; the second row spans 58 to 98 of the 110.
                const SkRect rect = SkRect::MakeXYWH (10 + 105.0f * float (justification), 10 + 48.0f * float (row), 100, 40);
                frame (canvas, rect, scheme.faint);
                // The word names the column, and the ending tells the rows apart: letters with
                // descenders for vertical 2, letters without for 0.
                const std::string text = (justification == 0 ? "Left" : justification == 1 ? "Centre"
                                                                                           : "Right")
                                         + std::string (vertical == 2 ? " gy" : " Hx");
                drawTextInRect (canvas, text.c_str(), projectStyle (2, 13, scheme.text, justification), vertical, rect);
            }
    });
}

TEST (ShapedTextPicturesTest, ALabelScaledAndMovedInSmallSteps)
{
    picture ("label-scaled", 250, 250, [] (SkCanvas* canvas, const Scheme& scheme) {
        // One line serves all 22 draws of a scheme; only the position and scale passed to
        // drawInRect change from step to step.
        KilnShapedTextLine line;
        line.appendRun ("Compare", projectStyle (2, 12, scheme.text));
        line.appendRun (" B", projectStyle (0, 12, scheme.text));
        line.ready = true;
        // Eleven rows at a pitch of 22 end at 4 + 220 + 20 = 244, inside the height of 250.
        for (int step = 0; step <= 10; ++step)
        {
            // Left: scaled from 1 to 1.2 by 0.02; right: moved right by tenths of a pixel.
            const float y = 4 + 22.0f * float (step);
            frame (canvas, SkRect::MakeXYWH (10, y, 110, 20), scheme.faint);
            line.drawInRect (canvas, { 10, y }, { 110, 20 }, 1.0f + 0.02f * float (step));
            frame (canvas, SkRect::MakeXYWH (130, y, 110, 20), scheme.faint);
            // The frame stays at 130 while the text moves, which makes the drift visible. At scale
            // 2 a step is 0.2 of a pixel, so step 5 is the first to land on a whole pixel again.
            line.drawInRect (canvas, { 130 + 0.1f * float (step), y }, { 110, 20 });
        }
    });
}
