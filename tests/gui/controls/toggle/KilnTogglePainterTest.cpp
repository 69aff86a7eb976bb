// The toggle's drawing: the Off switch's ring erased to transparency over the
// control's own background, the On switch's marks, and the labelled mode's
// labels redrawn from the new scheme's entries; pictures of the switches and
// of Level Pan Vol Comp in both states at scale 2.

#include "../base/ControlFixture.h"
#include "gui/controls/toggle/KilnToggle.h"
#include "product/KilnParameterConversions.h"
#include "support/JuceGuiEnvironment.h"
#include "support/RasterCanvas.h"

#include <memory>
#include <string>

using namespace swivel_test;

namespace
{
class TogglePainter : public ControlFixture
{
protected:
    std::unique_ptr<KilnToggle> makeToggle (unsigned index, float plain, int scheme = 0)
    {
        parameter (index).setValue (parameterToNormalised (index, plain));
        auto toggle = std::make_unique<KilnToggle> (&parameter (index), index);
        toggle->setClock (clock.inputClock());
        toggle->setLanguage ({ 0, scheme }, true);
        toggle->setDisplayedValue (parameter (index).getValue());
        settleAnimations (*toggle->painter);
        toggle->needsRedraw (true);
        return toggle;
    }

    /** The toggle's own drawing at a scale over a filled background, as its surface holds it. */
    static std::unique_ptr<RasterCanvas> drawOver (KilnToggle& toggle, uint32_t background, float scale)
    {
        const auto& bounds = toggle.info.bounds;
        auto raster = std::make_unique<RasterCanvas> (static_cast<int> (bounds.width * scale), static_cast<int> (bounds.height * scale));
        raster->canvas()->clear (background);
        raster->canvas()->scale (scale, scale);
        auto& painter = static_cast<KilnToggle::ControlPainter&> (*toggle.painter);
        painter.drawControl (raster->canvas(), painter.data.read());
        return raster;
    }
};
} // namespace

TEST_F (TogglePainter, TheOffSwitchsRingIsErasedToTransparencyNotPaintedGrey)
{
    auto off = makeToggle (KilnParam::LevelPanOnOff, 0);
    const auto raster = drawOver (*off, 0xff20a040, 4.0f);
    raster->writePng ("level-pan-off-over-green");
    // The ring mark: centre (86.5, 25), radius 4.25, 0.75 wide, inside the grey knob.
    EXPECT_EQ (raster->alpha (4 * 86 + 2 + 17, 4 * 25), 0) << "on the ring: transparent";
    EXPECT_EQ (raster->alpha (4 * 86 + 2, 4 * 25), 255) << "the knob inside the ring";
    EXPECT_NE (raster->pixel (4 * 86 + 2, 4 * 25), 0xff20a040u) << "the knob is grey, not the background";
    EXPECT_EQ (raster->pixel (8, 8), 0xff20a040u) << "the background elsewhere";

    auto on = makeToggle (KilnParam::LevelPanOnOff, 1);
    const auto lit = drawOver (*on, 0xff20a040, 4.0f);
    EXPECT_EQ (lit->alpha (4 * 86 + 2 + 17, 4 * 25), 255) << "On strokes the ring mark, it erases nothing";
}

TEST_F (TogglePainter, TheLabelledModeRedrawsItsLabelsFromTheNewSchemesEntries)
{
    auto volComp = makeToggle (KilnParam::LevelPanVolComp, 1, 0);
    const auto light = drawOver (*volComp, 0, 1.0f);
    volComp->setLanguage ({ 0, 1 }, true);
    volComp->needsRedraw (true);
    const auto dark = drawOver (*volComp, 0, 1.0f);

    // The Off label sits in the first option {18, 14.5, 43, 22}; compare its inked pixels.
    int differing = 0, inked = 0;
    for (int y = 15; y < 36; ++y)
        for (int x = 19; x < 60; ++x)
        {
            inked += light->alpha (x, y) > 0 ? 1 : 0;
            differing += light->pixel (x, y) != dark->pixel (x, y) ? 1 : 0;
        }
    EXPECT_GT (inked, 20);
    EXPECT_GT (differing, 20);
}

TEST_F (TogglePainter, PicturesOfTheSwitchesAndOfVolCompInBothStatesAtScaleTwo)
{
    for (const int scheme : { 0, 1 })
    {
        RasterCanvas sheet (2 * 2 * 140, 2 * 5 * 70);
        sheet.canvas()->clear (scheme == 1 ? 0xff1a1a1a : 0xfff7f7f7);
        sheet.canvas()->scale (2, 2);
        const unsigned toggles[] = { KilnParam::LevelPanOnOff, KilnParam::DelayPanOnOff, KilnParam::SpectralPanOnOff,
                                     KilnParam::PhasePanOnOff, KilnParam::LevelPanVolComp };
        for (int row = 0; row < 5; ++row)
            for (int value = 0; value < 2; ++value)
            {
                auto toggle = makeToggle (toggles[row], static_cast<float> (value), scheme);
                sheet.canvas()->save();
                sheet.canvas()->translate (static_cast<float> (value * 140 + 6), static_cast<float> (row * 70 + 6));
                toggle->painter->paint (sheet.canvas());
                sheet.canvas()->restore();
            }
        sheet.writePng (std::string ("toggles-") + (scheme == 1 ? "dark" : "light") + "-x2");
        EXPECT_GT (sheet.inkBounds().right, 0);
    }
}
