// The choice control's drawing on raster canvases: the hovered arrow drawn
// larger and stronger, the drawn label or the value string, and values off
// the list drawing no label without throwing.

#include "ChoiceFixture.h"

#include "support/ControlRaster.h"
#include "support/JuceGuiEnvironment.h"

#include <cmath>
#include <limits>

using namespace swivel_test;

namespace
{
using ChoicePainter = ChoiceFixture;

/** The control's own drawing (no background or label list) for `data`, after
    `frames` frames so that the hover smoothing has run. */
std::unique_ptr<RasterCanvas> drawChoice (KilnIndexedControl& control, const KilnControl::Painter::Data& data, int frames = 1)
{
    const auto& bounds = control.info.bounds;
    auto raster = std::make_unique<RasterCanvas> (static_cast<int> (bounds.width), static_cast<int> (bounds.height));
    auto& painter = static_cast<KilnIndexedControl::ControlPainter&> (*control.painter);
    for (int frame = 0; frame < frames; ++frame)
    {
        raster->canvas()->clear (0);
        painter.contentChanged.store (true);
        painter.drawControl (raster->canvas(), data);
        painter.advanceAnimations();
    }
    return raster;
}

KilnControl::Painter::Data showing (float normalised)
{
    KilnControl::Painter::Data data;
    data.language = 0;
    data.colourScheme = 0;
    data.value = normalised;
    return data;
}
} // namespace

TEST_F (ChoicePainter, TheHoveredArrowIsDrawnLargerAndStrongerThanTheOther)
{
    auto& law = addChoice (KilnParam::LevelPanLaw, 2);
    law.mouseMove (Pointer { law }.at ({ 240, 30 }, clock.wallMs));
    ASSERT_EQ (law.hoveredArrow(), KilnIndexedControl::upArrow);
    const auto raster = drawChoice (law, showing (0.5f), 60);
    raster->writePng ("law-up-arrow-hovered");

    // The arrows' columns: x - 10 to x - 6 (down) and x + width + 6 to + 10 (up), widened for the glyphs.
    const int down = alphaSum (*raster, 0, 0, 27, 63);
    const int up = alphaSum (*raster, 229, 0, 256, 63);
    ASSERT_GT (down, 0) << "both arrows are drawn";
    EXPECT_GT (up, 3 * down) << "1.5 times as large and fully opaque against a quarter";
    const auto ink = raster->inkBounds();
    EXPECT_LT (ink.left, 27);
    EXPECT_GT (ink.right, 229);
}

TEST_F (ChoicePainter, ALabelOrTheValueStringIsDrawnAndValuesOffTheListDrawNone)
{
    auto& mult = addChoice (KilnParam::DelayPanMult, 1); // style 0: the label alone
    const auto button = mult.button;
    const auto inButton = [&] (const RasterCanvas& r) {
        return alphaSum (r, static_cast<int> (button.x), static_cast<int> (button.y), static_cast<int> (button.right()),
                         static_cast<int> (button.bottom()));
    };
    EXPECT_GT (inButton (*drawChoice (mult, showing (0.2f))), 0) << "the drawn label of 2x";

    const float offTheList[] = { std::numeric_limits<float>::quiet_NaN(), 7.0f, -3.0f };
    for (const float value : offTheList)
    {
        SCOPED_TRACE (value);
        std::unique_ptr<RasterCanvas> raster;
        EXPECT_NO_THROW (raster = drawChoice (mult, showing (value)));
        EXPECT_EQ (inButton (*raster), 0);
    }

    mult.painter->drawing = nullptr; // a drawing without labels: the value string
    EXPECT_GT (inButton (*drawChoice (mult, showing (0.2f))), 0);
}
