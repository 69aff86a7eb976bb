#pragma once

#include "gui/controls/base/KilnControl.h"
#include "product/KilnParameterTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
class KilnAudioProcessor;
}

/** The control of one row of the parameter table, of the kind the row's
    class selector names, as the editor builds it:

    | selector      | control                                                   |
    |---------------|-----------------------------------------------------------|
    | 0             | KilnSlider, thumb as wide as the row's control length; a  |
    |               | KilnRangeControl over this row and the next one when the  |
    |               | row names a range partner                                 |
    | 1, 2, 3, 13   | KilnIndexedControl                                        |
    | 6             | KilnNumberControl                                         |
    | 7, 8          | KilnToggle with the row's toggle rectangles               |
    | 11            | KilnBlankControl (no place in a layer)                    |
    | 12            | KilnSketchControl forwarding to the sketch host           |
    | any other     | nothing                                                   |

    @code
    auto built = KilnEditorControlKinds::build (processor, KilnParam::LevelPanLaw, sketchHost);
    layer.addAndMakeVisible (*built.component);
    @endcode

    Threads: message thread. */
struct KilnEditorControlKinds
{
    /** What one row gives. */
    struct Built
    {
        /** What a layer holds (the range control for its two sliders); null
            for a blank control and for a selector of no kind. */
        std::shared_ptr<KilnComponent> component;
        /** The parameters' controls in row order: one, or a range's two
            sliders; none for a selector of no kind. */
        std::vector<std::shared_ptr<KilnControl>> controls;
    };

    static constexpr int32_t blankClass = 11;
    static constexpr int32_t sketchClass = 12;

    /** Builds the control of row `row` of `table` on the processor's
        parameters. */
    static Built build (juce::KilnAudioProcessor& processor, unsigned row, juce::Component& sketchHost,
                        const KilnParameterTable::Records& table = KilnParameterTable::records());

    /** Whether a control of this class selector takes wheel input when the
        Scrolling preference is on (sliders, number boxes, selector 13). */
    static bool takesWheelInput (int32_t controlClass) noexcept;

    /** Whether a row's control lies in the advanced pane (panes 2 and 3). */
    static bool inAdvancedPane (const KilnParameterInfo& row) noexcept { return row.pane == 2 || row.pane == 3; }
};
