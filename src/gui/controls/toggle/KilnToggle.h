#pragma once

#include "core/concurrency/KilnAtomicFloatQuad.h"
#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"

#include <memory>
#include <vector>

/** The control for a parameter with a few values chosen by clicking one of
    several option rectangles: the On/Off switches of the panning methods
    (control style 7: a round knob sliding between a ring mark, Off, and a
    bar mark, On) and, in labelled mode (any other style), Level Pan Vol
    Comp, whose values are drawn labels with a frame around the selected one.

    A press on an option that is not selected selects it at once (style 7
    toggles); a press on the selected option flips a two-valued toggle when
    it is released without moving, unless that click is the one that gave
    the control the keyboard focus (within 50 ms); a press outside every
    option does nothing, on the press or the release. Dragging across the
    options selects the one under the pointer. Return toggles in one
    keyboard gesture from key-down to key-up, and so do the arrows on a
    two-valued toggle; toggling past the maximum wraps to the minimum.

    The highlight (the knob, or the frame) moves over 75 ms to the option of
    the shown value; a shown value without an option leaves it where it is.

    @code
    KilnToggle levelOn (&parameter, KilnParam::LevelPanOnOff);
    @endcode

    Threads: message thread; its painter draws on the render thread.
*/
class KilnToggle : public KilnControl
{
public:
    class ControlPainter;

    /** What the painter shares with the control, written once. */
    struct Geometry
    {
        const KilnParameterInfo* descriptor = nullptr; ///< the control's own copy
        bool labelled = false;                         ///< class 7 with a style other than 7
        std::vector<KilnRectF> options;                ///< one per value, relative to the control
    };

    /** The toggle for parameter `index` (0 to 27) of `table`, which must
        outlive it, with option rectangles in editor coordinates (one per
        value); throws as KilnControl's constructor does. */
    KilnToggle (KilnAudioParameter* parameterToEdit, unsigned index, const std::vector<KilnRectF>& optionRects,
                const KilnParameterTable::Records& table = KilnParameterTable::records());

    /** The toggle with the descriptor's own option rectangles. */
    KilnToggle (KilnAudioParameter* parameterToEdit, unsigned index, const KilnParameterTable::Records& table = KilnParameterTable::records());

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;

    bool handleKeyDown (const HeldKey& key) override;
    bool handleKeyUp (const HeldKey& key) override;
    void handleArrowKey (const HeldKey& key) override;

    /** Moves the highlight toward the option of the shown value and places
        the focus ring around it. */
    void updateValueDisplay() override;

    /** One standard step up from the shown value, wrapping past the maximum
        to the minimum; set and told to the listeners. */
    void toggle();

    /** Selects the first option containing the point (control pixels; left
        and top edges in); false, setting nothing, outside every option. */
    bool selectByPosition (juce::Point<float> point);

    /** The index of the first option containing the point, or -1. */
    int optionAt (juce::Point<float> point) const;

    const std::shared_ptr<const Geometry> geometry;
    KilnRectF highlight; ///< the highlight's animated place (message thread)

private:
    void moveOnScreen (const HeldKey& key);
    void placeFocusRing();

    std::shared_ptr<ControlPainter> togglePainter;
};

/** The toggle's drawing: the switch of style 7, or the labels of the values
    with a frame around the highlight. */
class KilnToggle::ControlPainter : public KilnControl::Painter
{
public:
    ControlPainter (const KilnParameterInfo& descriptorRow, float initialValue, std::shared_ptr<const Geometry> toggleGeometry);

    /** Render thread: draws the toggle for the data. */
    void drawControl (SkCanvas* canvas, const Data& shown) override;

    /** Message thread: hands the highlight rectangle to the render thread as one unit. */
    void publishHighlight (const KilnRectF& rect);

    const std::shared_ptr<const Geometry> geometry;

private:
    void drawSwitch (SkCanvas* canvas, const Data& shown, const KilnRectF& knob, uint32_t colour);
    void drawLabelled (SkCanvas* canvas, const KilnRectF& frame, uint32_t colour);
    void rebuildLabels (const Data& shown);

    KilnAtomicFloatQuad publishedHighlight; ///< x, y, width, height, stored and read as one unit
    std::vector<KilnDrawingElementList> valueLabels;
    int labelsLanguage = -1, labelsScheme = -1;
};
