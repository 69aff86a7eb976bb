// Pictures of the six number boxes with their drawn backgrounds and labels:
// one sheet per colour scheme and scale, a row per box and a column per
// state (low, middle and high values, disabled, hovered, locked, typing,
// focused), written into png/ in this folder of the build tree. The focused
// column shows the ring the ring parent draws once it is handed the box's
// ring (setFocusedRing and updateShownRing, without a window's focus).

#include "NumberFixture.h"

#include "support/FocusRingPicture.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"

#include <functional>
#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
constexpr int cellWidth = 144, cellHeight = 80;

struct State
{
    const char* name;
    float value; ///< normalised
    std::function<void (KilnNumberControl&)> apply;
};

/** Paints frames until the control's animations have run out. */
void settle (KilnNumberControl& control)
{
    RasterCanvas scratch (cellWidth, cellHeight);
    for (int frame = 0; frame < 60 && control.painter->isAnimating(); ++frame)
    {
        control.painter->paint (scratch.canvas());
        control.needsRedraw (true);
    }
}

class NumberPictures : public NumberFixture
{
protected:
    void drawCell (SkCanvas* canvas, unsigned index, const State& state, int scheme, int column, int row)
    {
        auto control = makeNumber (index, parameterFromNormalised (index, state.value));
        control->setLanguage ({ 0, scheme }, true);
        control->needsRedraw (true);
        if (state.apply)
            state.apply (*control);
        settle (*control);

        canvas->save();
        canvas->translate (static_cast<float> (column * cellWidth), static_cast<float> (row * cellHeight));
        if (control->info.drawStyle == 9)
        {
            // The gains' white text sits on the window's dark header in both schemes.
            SkPaint header;
            header.setColor (0xff2a2a2a);
            canvas->drawRect (SkRect::MakeWH (cellWidth, cellHeight), header);
        }
        canvas->translate (8, 8);
        control->painter->paint (canvas);
        if (std::string (state.name) == "focused")
            drawShownRing (canvas, *control);
        canvas->restore();
    }
};
} // namespace

TEST_F (NumberPictures, SixNumberBoxesInEveryStateLightAndDarkAtScalesOneAndTwo)
{
    const std::vector<State> states {
        { "low", 0.1f, {} },
        { "middle", 0.5f, {} },
        { "high", 0.9f, {} },
        { "disabled", 0.5f,
          [] (KilnNumberControl& c) {
              c.disabledBy[KilnParam::MasterOnOff].store (true);
              c.updateDisabledState();
              c.needsRedraw (true);
          } },
        { "hovered", 0.5f,
          [] (KilnNumberControl& c) {
              c.mouseEnter (pointerEntering (c));
          } },
        { "locked", 0.5f,
          [] (KilnNumberControl& c) {
              c.setLocked (true);
              c.needsRedraw (true);
          } },
        { "typing", 0.5f,
          [] (KilnNumberControl& c) {
              c.typedText.set ("440");
              c.updateValueText();
          } },
        { "focused", 0.5f, {} },
    };

    for (const int scheme : { 0, 1 })
        for (const float scale : { 1.0f, 2.0f })
        {
            const int width = static_cast<int> (scale * cellWidth * static_cast<float> (states.size()));
            const int height = static_cast<int> (scale * cellHeight * static_cast<float> (numberBoxes.size()));
            RasterCanvas sheet (width, height);
            sheet.canvas()->clear (scheme == 1 ? 0xff1a1a1a : 0xfff7f7f7);
            sheet.canvas()->scale (scale, scale);
            for (std::size_t row = 0; row < numberBoxes.size(); ++row)
                for (std::size_t column = 0; column < states.size(); ++column)
                    drawCell (sheet.canvas(), numberBoxes[row], states[column], scheme, static_cast<int> (column), static_cast<int> (row));

            const auto name = std::string ("number-boxes-") + (scheme == 1 ? "dark" : "light") + "-x" + std::to_string (static_cast<int> (scale));
            sheet.writePng (name);
            EXPECT_GT (sheet.inkBounds().right, 0);
        }
}
