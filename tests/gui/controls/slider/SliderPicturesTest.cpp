// Pictures of the sliders with their drawn backgrounds and labels, light and
// dark at scale 2, written into png/ in this folder of the build tree:
// Master Pan at its five click-zone values, an Amount slider in control
// styles 0, 1, 10 (value shown) and 11 (on a copy of its descriptor), each
// enabled, disabled, hovered and focused, and a range control with its
// thumbs apart and crossed. The focused column shows the ring the ring parent
// draws after following JUCE's keyboard focus to the slider in a desktop
// window (followFocus and updateShownRing, as the editor does); the range
// control's ring is handed over directly (setFocusedRing).

#include "SliderFixture.h"

#include "gui/controls/slider/KilnRangeControl.h"
#include "gui/foundation/focus/KilnFocusRingPainter.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"
#include "support/MessagePump.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
constexpr float sheetScale = 2.0f;
constexpr float cellMargin = 12.0f;

struct SliderState
{
    const char* name;
    std::function<void (KilnSlider&)> apply;
};

/** The ring as the ring parent shows it over the focused element. */
void drawFocusRingOf (SkCanvas* canvas, KilnFocusRing& element, juce::Component& component)
{
    KilnFocusRingParent parent;
    parent.setFocusedRing (element.getRingData(), &component);
    parent.updateShownRing (element.getRingData());
    canvas->translate (-static_cast<float> (KilnFocusRingParent::margin), -static_cast<float> (KilnFocusRingParent::margin));
    parent.getPainter().paint (canvas);
}

/** The slider takes the keyboard focus in a desktop window; the ring parent
    follows JUCE's focus to the slider's ring, as the editor's tick does, and
    draws it as the render pass does. */
void drawRingOfFocusedSlider (SkCanvas* canvas, KilnSlider& slider)
{
    juce::Component window;
    window.setBounds (20, 20, slider.getRight(), slider.getBottom());
    window.addAndMakeVisible (slider);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return slider.isShowing(); }));
    slider.grabKeyboardFocus();
    ASSERT_TRUE (slider.hasKeyboardFocus (false));

    auto ring = *slider.getRingData()->load();
    ring.visible = true;
    slider.getRingData()->publish (ring);
    KilnFocusRingParent parent;
    const auto focused = parent.followFocus (window);
    EXPECT_EQ (focused, slider.getRingData());
    parent.updateShownRing (focused);
    canvas->translate (-static_cast<float> (KilnFocusRingParent::margin), -static_cast<float> (KilnFocusRingParent::margin));
    parent.getPainter().paint (canvas);
    window.removeChildComponent (&slider);
}

class SliderPictures : public SliderFixture
{
protected:
    /** Paints a slider, settled in `state`, at (x, y) of the sheet. */
    void drawSliderCell (SkCanvas* canvas, KilnSlider& slider, const SliderState& state, float x, float y)
    {
        if (state.apply)
            state.apply (slider);
        settleSlider (slider);
        canvas->save();
        canvas->translate (x, y);
        slider.painter->paint (canvas);
        if (std::string (state.name) == "focused")
            drawRingOfFocusedSlider (canvas, slider);
        canvas->restore();
    }

    static std::unique_ptr<RasterCanvas> sheetOf (float width, float height, int scheme)
    {
        auto sheet = std::make_unique<RasterCanvas> (static_cast<int> (sheetScale * width), static_cast<int> (sheetScale * height));
        sheet->canvas()->clear (scheme == 1 ? 0xff1a1a1a : 0xfff7f7f7);
        sheet->canvas()->scale (sheetScale, sheetScale);
        return sheet;
    }

    static std::string sheetName (const char* what, int scheme)
    {
        return std::string (what) + (scheme == 1 ? "-dark" : "-light") + "-x2";
    }
};
} // namespace

TEST_F (SliderPictures, MasterPanAtItsFiveZoneValues)
{
    const auto& row = KilnParameterTable::records()[KilnParam::MasterPan];
    const float cellHeight = row.bounds.height + cellMargin;
    for (const int scheme : { 0, 1 })
    {
        auto sheet = sheetOf (row.bounds.width + 2 * cellMargin, 5 * cellHeight + cellMargin, scheme);
        int cell = 0;
        for (const float value : { -100.0f, -50.0f, 0.0f, 50.0f, 100.0f })
        {
            auto slider = makeSlider (KilnParam::MasterPan, value);
            slider->setLanguage ({ 0, scheme }, true);
            drawSliderCell (sheet->canvas(), *slider, { "plain", {} }, cellMargin, cellMargin + static_cast<float> (cell++) * cellHeight);
        }
        sheet->writePng (sheetName ("master-pan", scheme));
        EXPECT_GT (sheet->inkBounds().right, 0);
    }
}

TEST_F (SliderPictures, AnAmountSliderInFourStylesEnabledDisabledHoveredAndFocused)
{
    const std::vector<SliderState> states {
        { "enabled", {} },
        { "disabled",
          [] (KilnSlider& s) {
              s.disabledBy[KilnParam::MasterOnOff].store (true);
              s.updateDisabledState();
          } },
        { "hovered", [] (KilnSlider& s) { s.mouseEnter (pointerEntering (s)); } },
        { "focused", {} },
    };
    const int styles[] = { 0, 1, 10, 11 };
    const auto& bounds = KilnParameterTable::records()[KilnParam::LevelPanAmt].bounds;
    const float cellWidth = bounds.width + 2 * cellMargin, cellHeight = bounds.height + cellMargin;

    for (const int scheme : { 0, 1 })
    {
        auto sheet = sheetOf (cellWidth * static_cast<float> (states.size()), cellHeight * 4 + cellMargin, scheme);
        for (std::size_t row = 0; row < std::size (styles); ++row)
            for (std::size_t column = 0; column < states.size(); ++column)
            {
                auto table = KilnParameterTable::records();
                table[KilnParam::LevelPanAmt].drawStyle = styles[row];
                auto slider = makeSlider (KilnParam::LevelPanAmt, 60.0f, table);
                slider->setLanguage ({ 0, scheme }, true);
                if (styles[row] == 10)
                {
                    // Shift held on the press shows the value.
                    Mouse mouse { *slider, {} };
                    const auto centre = slider->getThumbCentre();
                    mouse.press (centre, 1000, juce::ModifierKeys::shiftModifier);
                    mouse.release (centre, false);
                }
                drawSliderCell (sheet->canvas(), *slider, states[column], cellMargin + static_cast<float> (column) * cellWidth,
                                cellMargin + static_cast<float> (row) * cellHeight);
            }
        sheet->writePng (sheetName ("amount-styles", scheme));
        EXPECT_GT (sheet->inkBounds().right, 0);
    }
}

TEST_F (SliderPictures, ARangeControlWithSeparatedAndCrossedThumbs)
{
    const auto table = rangeTestTable();
    const auto& bounds = table[rangeLowerIndex].bounds;
    const float cellHeight = bounds.height + cellMargin;
    const std::pair<float, float> thumbs[] = { { -50.0f, 75.0f }, { 60.0f, 25.0f } }; // lower, upper (plain)
    for (const int scheme : { 0, 1 })
    {
        auto sheet = sheetOf (bounds.width + 2 * cellMargin, 2 * cellHeight + cellMargin, scheme);
        float y = cellMargin;
        for (const auto& [lowerValue, upperValue] : thumbs)
        {
            processor.at (rangeLowerIndex).setValue (parameterToNormalised (rangeLowerIndex, lowerValue));
            processor.at (rangeUpperIndex).setValue (parameterToNormalised (rangeUpperIndex, upperValue));
            KilnRangeControl range (&processor.at (rangeLowerIndex), rangeLowerIndex, &processor.at (rangeUpperIndex),
                                    rangeUpperIndex, table);
            range.setBounds (0, 0, static_cast<int> (bounds.width), static_cast<int> (bounds.height));
            for (auto* slider : { &range.getLowerSlider(), &range.getUpperSlider() })
            {
                slider->setLanguage ({ 0, scheme }, true);
                slider->setDisplayedValue (slider->parameter->getValue());
                settleSlider (*slider);
            }
            range.needsRedraw (true);

            auto* canvas = sheet->canvas();
            canvas->save();
            canvas->translate (cellMargin, y);
            range.getPainter().paint (canvas);
            for (auto* slider : { &range.getLowerSlider(), &range.getUpperSlider() })
            {
                canvas->save();
                canvas->translate (static_cast<float> (slider->getX()), static_cast<float> (slider->getY()));
                slider->painter->paint (canvas);
                canvas->restore();
            }
            drawFocusRingOf (canvas, range, range); // shown only while the thumbs are apart
            canvas->restore();
            y += cellHeight;
        }
        sheet->writePng (sheetName ("range-control", scheme));
        EXPECT_GT (sheet->inkBounds().right, 0);
    }
}
