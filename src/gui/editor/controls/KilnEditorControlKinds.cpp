/*
 * Maps a table row's class selector to a concrete control and reports it in two forms: the
 * component a layer holds and the parameter controls behind it. The two differ for a range, where
 * one component carries two parameters, and for a blank control, which has no component. Callers
 * count the controls to learn how many rows were used up.
 */
#include "gui/editor/controls/KilnEditorControlKinds.h"

#include "gui/controls/base/KilnBlankControl.h"
#include "gui/controls/choice/KilnIndexedControl.h"
#include "gui/controls/number/KilnNumberControl.h"
#include "gui/controls/sketchcontrol/KilnSketchControl.h"
#include "gui/controls/slider/KilnRangeControl.h"
#include "gui/controls/slider/KilnSlider.h"
#include "gui/controls/toggle/KilnToggle.h"
#include "processor/KilnAudioProcessor.h"

namespace
{
KilnEditorControlKinds::Built builtOne (std::shared_ptr<KilnControl> control)
{
    return { control, { control } };
}

KilnEditorControlKinds::Built builtRange (juce::KilnAudioProcessor& processor, unsigned row,
                                          const KilnParameterTable::Records& table)
{
    // The upper end is the row directly after this one, whatever number rangePartner holds: row 4
    // gives a control over rows 4 and 5. That next row must exist, and the caller must not build
    // it again.
    auto range = std::make_shared<KilnRangeControl> (&processor.getKilnParameter (int (row)), row,
                                                     &processor.getKilnParameter (int (row + 1)), row + 1, table);
    // The sliders live as long as the range control that owns them.
    std::shared_ptr<KilnControl> lower (range, &range->getLowerSlider());
    std::shared_ptr<KilnControl> upper (range, &range->getUpperSlider());
    // Both slider pointers share ownership with the range, so holding either one keeps the whole
    // range control alive.
    return { range, { lower, upper } };
}
} // namespace

KilnEditorControlKinds::Built KilnEditorControlKinds::build (juce::KilnAudioProcessor& processor, unsigned row,
                                                             juce::Component& sketchHost,
                                                             const KilnParameterTable::Records& table)
{
    // A row beyond the table throws std::out_of_range here, before the parameter is fetched.
    const auto& info = table.at (row);
    auto* parameter = &processor.getKilnParameter (int (row));
    switch (info.controlClass)
    {
        case 0:
            // Only the sign matters: a negative partner means a single slider.
            if (info.rangePartner >= 0)
                return builtRange (processor, row, table);
            return builtOne (std::make_shared<KilnSlider> (parameter, row, KilnSliderGeometry::standalone,
                                                           float (info.controlLength), table));
        case 1:
        case 2:
        case 3:
        case 13: return builtOne (std::make_shared<KilnIndexedControl> (parameter, row, table));
        case 6: return builtOne (std::make_shared<KilnNumberControl> (parameter, row, table));
        case 7:
        case 8: return builtOne (std::make_shared<KilnToggle> (parameter, row, info.valueRects, table));
        case blankClass:
        {
            auto blank = std::make_shared<KilnBlankControl> (parameter, row, KilnControl::Options {},
                                                             KilnControl::TapOptions {}, table);
            // The control is still listed although no layer gets it, so the parameter keeps its
            // position among the editor's controls.
            return { nullptr, { blank } };
        }
        case sketchClass: return builtOne (std::make_shared<KilnSketchControl> (parameter, row, &sketchHost, table));
        default: return {};
    }
}

bool KilnEditorControlKinds::takesWheelInput (int32_t controlClass) noexcept
{
    // Selectors 1, 2 and 3 build the same KilnIndexedControl as 13 but take no wheel input, so the
    // test has to be on the selector and not on the control's type.
    return controlClass == 0 || controlClass == 6 || controlClass == 13;
}
