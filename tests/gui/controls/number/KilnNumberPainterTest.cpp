// The number box's drawing on raster canvases: the level bar's end and the
// size of its dot at three values, the gains' text alone and inset, and the
// value text kept clear of the bar's line and dot.

#include "NumberFixture.h"

#include "support/ControlRaster.h"

using namespace swivel_test;

namespace
{
class NumberPainter : public NumberFixture
{
protected:
    /** The box's own drawing (no background or label) for `data`. */
    static std::unique_ptr<RasterCanvas> drawBox (KilnNumberControl& control, const KilnControl::Painter::Data& data)
    {
        const auto& bounds = control.info.bounds;
        auto raster = std::make_unique<RasterCanvas> (static_cast<int> (bounds.width), static_cast<int> (bounds.height));
        auto& painter = static_cast<KilnNumberControl::ControlPainter&> (*control.painter);
        painter.drawControl (raster->canvas(), data);
        return raster;
    }
};
} // namespace

TEST_F (NumberPainter, TheLevelBarEndsAtTheValueWithTheSmallestDotInTheMiddle)
{
    auto control = makeNumber (KilnParam::StereoWidth, 100.0f);
    const auto box = control->box; // {8, 10, 112, 29}
    const int midRow = static_cast<int> (box.y + box.height / 2);

    const struct
    {
        float value;
        float end;
        float radius;
    } cases[] = { { 0.0f, box.x, 4.0f }, { 0.5f, box.x + box.width / 2, 2.0f }, { 1.0f, box.right(), 4.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        KilnControl::Painter::Data data;
        data.value = c.value;
        const auto raster = drawBox (*control, data);

        // The dot (alpha 204) reaches `radius` from the end, inside the box.
        int first = -1, last = -1;
        for (int x = 0; x < raster->width(); ++x)
            if (raster->alpha (x, midRow) > 100)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        ASSERT_GE (first, 0);
        if (c.value < 1.0f)
        {
            EXPECT_EQ (last + 1 - c.end, c.radius);
        }
        if (c.value > 0.0f)
        {
            EXPECT_EQ (c.end - first, c.radius);
        }

        // The bar (alpha 38) fills the box up to the end, away from the dot.
        const int barRow = static_cast<int> (box.y + 2);
        if (c.value > 0.0f)
        {
            EXPECT_NEAR (raster->alpha (static_cast<int> (c.end) - 8, barRow), 38, 2);
        }
        if (c.value < 1.0f)
        {
            EXPECT_EQ (raster->alpha (static_cast<int> (c.end) + 8, barRow), 0);
        }
    }
}

TEST_F (NumberPainter, TheGainsDrawTheirValueTextOnlyInsetByTwoPixels)
{
    for (const unsigned index : { KilnParam::PreprocessInputGain, KilnParam::PostprocessOutputGain })
    {
        SCOPED_TRACE (index);
        auto control = makeNumber (index, 0.0f);
        const auto box = control->box;
        const auto raster = drawBox (*control, control->painter->data.staged());
        const auto ink = raster->inkBounds();
        ASSERT_GE (ink.right, 0) << "the value text";
        EXPECT_GE (ink.left, box.x + 2);
        EXPECT_LT (ink.right, box.right() - 2);
        const int barRow = static_cast<int> (box.bottom() - 2);
        EXPECT_EQ (raster->alpha (static_cast<int> (box.x + 3), barRow), 0) << "no bar";
    }
}

TEST_F (NumberPainter, TheValueTextStaysClearOfTheLineAndDot)
{
    // Left Trim at 0 dB: the bar ends under the text.
    auto control = makeNumber (KilnParam::LeftTrim, 0.0f);
    const auto& data = control->painter->data.staged();
    ASSERT_NE (data.text, nullptr);
    const auto& line = data.text->lines[0];
    const auto box = control->box;
    const auto text = line.boundsInRect ({ box.x, box.y }, { box.width, box.height });

    KilnControl::Painter::Data withoutText = data;
    withoutText.text = nullptr;
    const auto bare = drawBox (*control, withoutText);
    const auto withText = drawBox (*control, data);

    const int end = static_cast<int> (box.x + data.value * box.width);
    const int midRow = static_cast<int> (box.y + box.height / 2);
    ASSERT_GT (bare->alpha (end, midRow), 100) << "the dot without text";
    // Just above the text's bounds (grown by 2) the line is cut out, the bar's fill stays.
    const int aboveText = static_cast<int> (text.top()) - 1;
    EXPECT_GT (bare->alpha (end, aboveText), withText->alpha (end, aboveText) + 50);
    EXPECT_LE (withText->alpha (end, aboveText), 38) << "only the bar's fill is left";
}
