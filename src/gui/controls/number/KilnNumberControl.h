#pragma once

#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"

#include <memory>

/** The control that shows a continuous parameter as its value text in a
    box, with a level bar behind the text (control style 1), the text alone
    (style 9) or a separate bar under it (style 11), and changes it by
    dragging anywhere in the box, by the wheel, the arrow keys and typing.
    A press never makes the value jump: a drag moves it from where it was.

    A drag across max(box width, box height, 124) pixels spans the whole
    range, to the right on a horizontal box and upwards on a vertical one
    (an inverted descriptor is not honoured). With Command alone (Ctrl on
    Linux) the drag takes whole finest steps: a jitter of one pixel does
    nothing, and each step needs 1.5 times its on-screen span before the
    first (then every 3 spans further). A control whose descriptor has a
    tap scale takes clicks without a drag as taps (Pan Glide Time: the
    interval between clicks becomes the glide time).

    @code
    KilnNumberControl width (&parameter, KilnParam::StereoWidth);
    width.setBounds (KilnRectF (width.info.bounds).truncated()...);
    @endcode

    Threads: message thread; its painter draws on the render thread.
*/
class KilnNumberControl : public KilnControl
{
public:
    class ControlPainter;

    /** Drawing styles of the descriptor row with a layout of their own: the
        value text alone, inset; and the bar apart from the text. */
    static constexpr int32_t textOnlyStyle = 9;
    static constexpr int32_t separateBarStyle = 11;

    /** The number box for parameter `index` (0 to 27) of `table`, which must
        outlive it; throws as KilnControl's constructor does. */
    KilnNumberControl (KilnAudioParameter* parameterToEdit, unsigned index,
                       const KilnParameterTable::Records& table = KilnParameterTable::records());

    /** Starts a drag from the shown value, anchored at the pointer, after the
        base's press handling and modifier clicks. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Moves the value by the drag (see the class description). */
    void mouseDrag (const juce::MouseEvent& event) override;

    /** The parent's cursor during MIDI learn, otherwise the left-right (a
        horizontal box) or up-down resize cursor. */
    void updateMouseCursor() override;

    /** Gives the value animation 150 ms and rebuilds the value text when a
        redraw was asked for. */
    void updateValueDisplay() override;

    /** The start value moved by the pointer's offset over the drag length
        along the box's axis, clamped, snapped in the mode, set and told to
        the listeners; returns it. The inverted flag is ignored. */
    float applyDragDelta (KilnGranularity mode, float normalisedValue, juce::Point<float> delta) override;

    /** The pixels a drag takes for the whole range. */
    float getDragLength() const noexcept { return dragLength; }

    const KilnRectF box; ///< the descriptor's inner rectangle

private:
    void fineDrag (juce::Point<float> offset, juce::Point<int> pointer);
    void placeFocusRing();

    const float dragLength;
    std::shared_ptr<ControlPainter> numberPainter;
};

/** The number box's drawing: the level bar with its line and dot, the
    separate bar, the value text. */
class KilnNumberControl::ControlPainter : public KilnControl::Painter
{
public:
    ControlPainter (const KilnParameterInfo& descriptorRow, float initialValue);

    /** Render thread: draws the box for the data in the descriptor's style. */
    void drawControl (SkCanvas* canvas, const Data& shown) override;

    const KilnRectF box;
    const bool vertical;
    float shownValue; ///< render thread: follows the data's value

private:
    void drawSeparateBar (SkCanvas* canvas, const Data& shown, uint32_t colour) const;
    void drawLevelBar (SkCanvas* canvas, const Data& shown, uint32_t colour) const;
    void drawLevelMark (SkCanvas* canvas, const Data& shown, uint32_t colour) const;
};
