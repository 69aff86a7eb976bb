// The slider's drawing on raster canvases: the thumb's body and its blurred
// shadow spilling a few pixels past it, the turned Master Pan thumb, and a
// value text wider than the thumb clipped to its rounded shape and centred.

#include "SliderFixture.h"

#include <cstdlib>
#include <memory>

using namespace swivel_test;

namespace
{
class SliderPainter : public SliderFixture
{
protected:
    /** The thumb alone (no background or label) for the slider's staged data. */
    static std::unique_ptr<RasterCanvas> drawThumb (KilnSlider& slider, bool withText = true)
    {
        auto data = slider.painter->data.staged();
        if (! withText)
            data.text.reset();
        const auto& bounds = slider.info.bounds;
        auto raster = std::make_unique<RasterCanvas> (static_cast<int> (bounds.width), static_cast<int> (bounds.height));
        static_cast<KilnSlider::ControlPainter&> (*slider.painter).drawControl (raster->canvas(), data);
        return raster;
    }

    static bool isBlack (const RasterCanvas& raster, int x, int y)
    {
        return raster.red (x, y) == 0 && raster.green (x, y) == 0 && raster.blue (x, y) == 0;
    }
};
} // namespace

TEST_F (SliderPainter, TheBodyIsOpaqueAndItsBlurredShadowSpillsAFewPixels)
{
    auto slider = makeSlider (KilnParam::LevelPanAmt, 50.0f); // thumb 40 x 20 around (48.5, 99)
    const auto raster = drawThumb (*slider, false);
    EXPECT_EQ (raster->alpha (48, 99), 255);
    EXPECT_EQ (raster->pixel (48, 99), slider->painter->parameterColour (0));

    // Below the thumb's bottom edge (y 109): the black shadow, fading out.
    const int near = raster->alpha (48, 111), further = raster->alpha (48, 115);
    EXPECT_GT (near, 0);
    EXPECT_LE (near, 38) << "never darker than the shadow's alpha";
    EXPECT_GT (near, further);
    EXPECT_TRUE (isBlack (*raster, 48, 111));
    EXPECT_EQ (raster->alpha (48, 130), 0) << "gone three blur widths out";
    EXPECT_EQ (raster->alpha (90, 99), 0);
}

TEST_F (SliderPainter, MasterPansThumbIsDrawnTurned)
{
    auto slider = makeSlider (KilnParam::MasterPan, 0.0f); // centre (195.5, 40)
    const auto raster = drawThumb (*slider, false);
    const uint32_t body = slider->painter->parameterColour (0);
    EXPECT_EQ (raster->pixel (195, 40), body);
    EXPECT_EQ (raster->pixel (210, 26), body) << "up and to the right, along the tilt";
    EXPECT_EQ (raster->pixel (181, 54), body);
    EXPECT_NE (raster->pixel (215, 40), body) << "the unturned thumb's right end is empty";
    EXPECT_NE (raster->pixel (175, 31), body) << "and so is its top-left corner";
}

TEST_F (SliderPainter, AValueTextWiderThanTheThumbIsClippedToIt)
{
    processor.at (KilnParam::LevelPanAmt).setValue (0.5f);
    KilnSlider slider (&processor.at (KilnParam::LevelPanAmt), KilnParam::LevelPanAmt, KilnSliderGeometry::standalone, 16.0f);
    slider.setBounds (0, 0, 97, 198);
    showValueOf (slider);
    const auto thumb = slider.getThumb(); // 16 x 20 around (0, 99), drawn at x 48.5
    const auto& line = slider.painter->data.staged().text->lines[0];
    ASSERT_GT (line.boundsInRect ({ 0, 0 }, { 0, 0 }).width(), thumb.width) << "the text must overflow for this test";

    const auto withText = drawThumb (slider, true);
    const auto without = drawThumb (slider, false);
    int inside = 0, outside = 0;
    for (int y = 0; y < withText->height(); ++y)
        for (int x = 0; x < withText->width(); ++x)
        {
            if (withText->pixel (x, y) == without->pixel (x, y))
                continue;
            const bool inThumb = x >= 48.5f - 8.0f - 1.0f && x < 48.5f + 8.0f + 1.0f && y >= thumb.y - 1.0f && y < thumb.y + thumb.height + 1.0f;
            ++(inThumb ? inside : outside);
        }
    EXPECT_GT (inside, 0) << "the text is drawn";
    EXPECT_EQ (outside, 0) << "and never outside the thumb";

    // Centred on the thumb: inside the thumb (clear of its rounded corners)
    // the text lies where a centred line drawn in a wide box around the
    // thumb's centre puts it.
    ASSERT_EQ (line.alignment, 0) << "a centred line";
    auto centred = drawThumb (slider, false);
    centred->canvas()->translate (48.5f, 0.0f);
    line.drawInRect (centred->canvas(), { thumb.centreX() - 100.0f, thumb.y }, { 200.0f, thumb.height }, 1.0f);
    int differing = 0;
    for (int y = static_cast<int> (thumb.y) + 4; y < static_cast<int> (thumb.y + thumb.height) - 4; ++y)
        for (int x = 42; x < 55; ++x)
            for (const int channel : { 0, 8, 16, 24 })
                differing += std::abs (static_cast<int> ((withText->pixel (x, y) >> channel) & 0xff)
                                       - static_cast<int> ((centred->pixel (x, y) >> channel) & 0xff))
                             > 8;
    EXPECT_EQ (differing, 0);
}
