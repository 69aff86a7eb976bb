#pragma once

#include "core/concurrency/KilnAtomicFloatQuad.h"
#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "gui/controls/slider/KilnThumbGeometry.h"

#include <atomic>
#include <memory>

/** The control that shows a continuous parameter as a thumb moving along a
    straight track: Master Pan (horizontal, its thumb drawn tilted by 44
    degrees) and the four Amount parameters (vertical). A range control
    builds two of them, as its lower and upper thumb.

    A press on the thumb never changes the value: the drag then follows the
    pointer relative to the press. A press strictly inside one of the
    descriptor's click zones (tickMarks: a value and its low and high edge
    along the axis) sets exactly the zone's value, unless Command alone (Ctrl
    on Linux) is held. Any other press on the track moves the thumb centre to
    the pointer, snapped in the step mode of the held keys. A drag follows
    the total offset from where it was anchored; with Command alone it moves
    by whole finest steps, one step for each two on-screen step lengths
    (rounded half away from zero, so the first after one step length).
    Changing the modifier keys mid-drag anchors the drag again, so the value
    never jumps. Every press, drag and release is one host gesture.

    The thumb glides to a new value over 100 ms (50 ms while dragging). Its
    rectangle reaches the painter as four floats published together; the
    focus ring follows the transformed thumb.

    Control styles: 0 (this product's), 1 (outlined, translucent), 10 (a
    square thumb that grows to show the value while Shift or Command is held
    or the value is typed) and 11 (the value beside a bodiless thumb).

    @code
    KilnSlider pan (&parameter, KilnParam::MasterPan, KilnSliderGeometry::standalone,
                    static_cast<float> (KilnParameterTable::records()[KilnParam::MasterPan].controlLength));
    @endcode

    Threads: message thread; its painter draws on the render thread.
*/
class KilnSlider : public KilnControl
{
public:
    class ControlPainter;

    /** The slider for parameter `index` (0 to 27) of `table` (which must
        outlive it) in `rangeRole` (KilnSliderGeometry::RangeRole) with a
        thumb `thumbWidth` wide. Throws as KilnControl's constructor does. */
    KilnSlider (KilnAudioParameter* parameterToEdit, unsigned index, int rangeRole, float thumbWidth,
                const KilnParameterTable::Records& table = KilnParameterTable::records());
    ~KilnSlider() override;

    /** Emitted whenever the thumb's layout has been recomputed. */
    KilnSignals::Signal<void()> thumbMoved;

    //==============================================================================
    /** The press (see the class description). */
    void mouseDown (const juce::MouseEvent& event) override;

    /** The drag (see the class description). */
    void mouseDrag (const juce::MouseEvent& event) override;

    /** Style 10 hides a value shown by the press (double-click focus mode,
        without the keyboard focus); then the base's release. */
    void mouseUp (const juce::MouseEvent& event) override;

    /** Hands the new height to the painter (the range roles' thumbs keep a
        distance from the bottom edge) and asks for a redraw. */
    void resized() override;

    /** The base rule; a range role also keeps to its half of the control. */
    bool hitTest (int x, int y) override;

    /** Style 10 hides the value; then the base's focus loss. */
    void focusLost (FocusChangeType cause) override;

    //==============================================================================
    /** Lays the thumb out (gliding while the value animates), publishes it,
        emits thumbMoved and hands the focus ring the transformed thumb. */
    void updateValueDisplay() override;

    /** Style 10 shows the value while focused; then the base's arrow step. */
    void handleArrowKey (const HeldKey& key) override;

    /** Style 10: the value shows while text is typed. */
    void textEntryChanged (const juce::String& text) override;

    /** Inside the thumb's rounded rectangle after the thumb transform, with
        a tolerance of one pixel. */
    bool isInHitArea (juce::Point<float> point) override;

    /** The base's drag along the track; a track without a positive finite
        length changes nothing and returns the parameter's value. */
    float applyDragDelta (KilnGranularity mode, float normalisedValue, juce::Point<float> delta) override;

    //==============================================================================
    /** The thumb centre in the parent's coordinates (without the range-role
        offset). */
    juce::Point<float> getThumbCentre() const;

    /** The thumb's rectangle in the slider's untransformed coordinates. */
    KilnThumbBox getThumb() const noexcept { return thumb; }

    /** The thumb transform as the layout, hit test and drawing use it. */
    KilnAffine currentThumbTransform (bool withRangeOffset = true) const;

    const KilnSliderGeometry geometry;

private:
    bool isShownValueStyle() const noexcept;
    void showValue (bool show);
    void relayoutAtOnce();
    bool pressClickZone (juce::Point<float> position, juce::ModifierKeys modifiers);
    void moveThumbCentreTo (juce::Point<float> position, juce::ModifierKeys modifiers);
    void fineDrag (float along, juce::Point<int> pointer);
    bool layoutIsDue (bool textRebuilt);
    void layoutThumb();
    void placeFocusRing();
    float axisPosition (juce::Point<float> position) const noexcept;

    std::shared_ptr<ControlPainter> sliderPainter;
    bool shownWhileTyping = false;
    bool shownWhileInteracting = false;
    KilnThumbBox thumb;
    KilnRectF valueTextBounds;
};

/** The slider's drawing: shadow, body and value text of the thumb, under the
    thumb transform. */
class KilnSlider::ControlPainter : public KilnControl::Painter
{
public:
    ControlPainter (const KilnParameterInfo& descriptorRow, const KilnSliderGeometry& sliderGeometry, float initialValue);

    /** Render thread: draws the thumb in the descriptor's control style. */
    void drawControl (SkCanvas* canvas, const Data& shown) override;

    const KilnSliderGeometry geometry;
    KilnAtomicFloatQuad thumb;                ///< {x, y, width, height}, published as one unit
    std::atomic<float> sliderHeight { 0.0f }; ///< the range roles' transform reads it
    std::atomic<bool> showValue { false };    ///< style 10

private:
    void drawShadow (SkCanvas* canvas, const SkPath& shape, uint32_t colour, int scheme) const;
    void drawBody (SkCanvas* canvas, const SkRRect& shape, uint32_t colour, int scheme) const;
    void drawValueText (SkCanvas* canvas, const Data& shown, const KilnThumbBox& box, const SkRRect& shape) const;
    void drawTextBeside (SkCanvas* canvas, const Data& shown, const KilnThumbBox& box) const;
};
