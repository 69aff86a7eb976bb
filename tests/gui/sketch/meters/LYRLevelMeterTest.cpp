/*
 * Draws a level meter on a raster canvas and reads the pixels back, then tests its time behaviour
 * through the getters alone. The drawing tests share a scene that sets target and offset, advances
 * one frame and draws at a given scale. Since advance moves the display towards the target, it has
 * to run between setting a target and drawing it.
 */
#include "gui/sketch/meters/LYRLevelMeter.h"

#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Level Pan Amt's indicator area: {0, 116, 97, 198}.
constexpr float areaWidth = 97.0f;
constexpr float areaHeight = 198.0f;

struct MeterScene
{
    explicit MeterScene (float scaleToUse)
        : scale (scaleToUse), raster (int (std::ceil (areaWidth * scaleToUse)), int (std::ceil (areaHeight * scaleToUse)))
    {
        // With ballistics off a single advance takes the display straight to the target, so one
        // frame shows the final bar.
        meter.ballistics = false;
    }

    void show (float target, float offsetX)
    {
        meter.target = target;
        meter.offset = { offsetX, 0.0f };
        meter.advance (1.0f / 60.0f);
        // The canvas keeps its matrix between calls, so a second show() would otherwise multiply
        // the scale onto the first one.
        raster.canvas()->resetMatrix();
        raster.canvas()->clear (SK_ColorTRANSPARENT);
        raster.canvas()->scale (scale, scale);
        meter.drawAll (raster.canvas(), false);
    }

    float scale;
    swivel_test::RasterCanvas raster;
    LYRLevelMeter meter { 0, LYRLevelMeter::ColorPreset::standard };
};
} // namespace

TEST (LevelMeter, BarsArePixelSharpAtEveryScale)
{
    struct Case
    {
        float target, offsetX;
        float left, top, right, bottom; // units in the area
    };
    // Centred: 44.5 .. 52.5; the inner rectangle's bottom at 180, height 162.
    const Case cases[] = {
        { 50, 0, 44.5f, 99, 52.5f, 180 },
        { 150, 0, 44.5f, 18, 52.5f, 180 },
        { 50, -4, 40.5f, 99, 48.5f, 180 },
        { 25, 4, 48.5f, 139.5f, 56.5f, 180 },
        { 0, 4, 0, 0, 0, 0 },
    };
    for (float scale : { 1.0f, 1.5f, 2.0f })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "target " << c.target << " offset " << c.offsetX << " scale " << scale);
            MeterScene scene (scale);
            scene.show (c.target, c.offsetX);
            const auto ink = scene.raster.inkBounds();
            if (c.target == 0)
            {
                EXPECT_EQ (ink.right, -1) << "target 0 draws nothing";
                continue;
            }
            // Without anti-aliasing a pixel is in when its centre is.
            EXPECT_EQ (ink.left, int (std::ceil (c.left * scale - 0.5f)));
            // The right edge is exclusive. At scale 1 the bar from 44.5 to 52.5 covers pixels 44
            // to 51; at scale 1.5 it runs from 66.75 to 78.75 and covers 67 to 78, which is 12
            // pixels or 8 units.
            EXPECT_EQ (ink.right, int (std::ceil (c.right * scale - 0.5f)) - 1);
            EXPECT_EQ (ink.top, int (std::ceil (c.top * scale - 0.5f)));
            EXPECT_EQ (ink.bottom, int (std::ceil (c.bottom * scale - 0.5f)) - 1);
            // Half opacity is 127.5, stored as 128. A softened edge would show up as a lower alpha
            // in the outer rows or columns.
            for (int y = ink.top; y <= ink.bottom; ++y)
                for (int x = ink.left; x <= ink.right; ++x)
                    ASSERT_EQ (scene.raster.alpha (x, y), 128) << "every pixel whole at " << x << ", " << y;
        }
}

TEST (LevelMeter, ColourSetFollowsTheDarkFlagAtTheNextDraw)
{
    MeterScene scene (1.0f);
    const LYRColourRGBA purple { 71.0f / 255.0f, 60.0f / 255.0f, 138.0f / 255.0f, 0.5f };
    const LYRColourRGBA lilac { 169.0f / 255.0f, 162.0f / 255.0f, 215.0f / 255.0f, 0.5f };
    // All three entries of a set are equal, so the result does not depend on which of them the bar
    // uses.
    scene.meter.lightColours = { purple, purple, purple };
    scene.meter.darkColours = { lilac, lilac, lilac };
    scene.show (50, 0);
    // The pixel lies inside the bar, and its channels are premultiplied: 71 at half opacity reads
    // about 35.
    EXPECT_NEAR (scene.raster.red (48, 150), 71 / 2, 1);
    EXPECT_NEAR (scene.raster.blue (48, 150), 138 / 2, 1);

    scene.meter.dark = true;
    scene.show (50, 0);
    EXPECT_NEAR (scene.raster.red (48, 150), 169 / 2, 1);
    EXPECT_NEAR (scene.raster.blue (48, 150), 215 / 2, 1);
}

TEST (LevelMeter, BallisticsRiseInTenAndFallInTwoHundredFiftyMilliseconds)
{
    LYRLevelMeter meter (0, LYRLevelMeter::ColorPreset::standard);
    EXPECT_EQ (meter.getRange().maximum, 100.0f);
    EXPECT_EQ (meter.getDisplay(), 0.0f);

    meter.target = 100.0f;
    meter.advance (0.010f);
    // One time constant covers 1 - 1/e of the distance, so the display reaches about 63.2 after 10
    // ms.
    EXPECT_NEAR (meter.getDisplay(), 100.0f * (1.0f - std::exp (-1.0f)), 0.01f);
    EXPECT_NEAR (meter.getActivity(), 1.0f - std::exp (-1.0f), 1e-4f);
    for (int k = 0; k < 100; ++k)
        meter.advance (0.010f);
    EXPECT_NEAR (meter.getLevel(), 1.0f, 1e-4f);

    meter.target = 0.0f;
    meter.advance (0.250f);
    // After 250 ms 1/e of the starting value is left, about 36.8. The tolerance is wider because
    // the fall starts from a display that only approached 100.
    EXPECT_NEAR (meter.getDisplay(), 100.0f * std::exp (-1.0f), 0.05f);

    meter.ballistics = false;
    meter.target = 42.0f;
    meter.advance (1.0f / 60.0f);
    EXPECT_EQ (meter.getDisplay(), 42.0f);
    EXPECT_FLOAT_EQ (meter.getLevel(), 0.42f);

    meter.reset();
    // Reset clears the target as well; otherwise the next advance would bring the old value back.
    EXPECT_EQ (meter.target, 0.0f);
    EXPECT_EQ (meter.getDisplay(), 0.0f);
}
