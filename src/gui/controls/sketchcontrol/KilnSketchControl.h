#pragma once

#include "core/concurrency/KilnAtomicFloatQuad.h"
#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"

#include <atomic>
#include <functional>
#include <memory>

/** The control that puts a parameter onto a sketch: it draws no slider of
    its own and hands the mouse events it receives to a target component
    (the sketch host), converted into the target's coordinates; the original
    component of a forwarded event stays the control. Keyboard focus, typed
    values, stepping with keys and the wheel are the base's.

    The sketch that owns the parameter places the control's clickable marker
    (a rounded rectangle) and its focus ring with setMarker(). Until then, and
    while the painter is hidden (with `hiddenBlocksHits`), the control refuses
    every point; a marker with a size that is not a positive number refuses
    every point too. Double clicks and the wheel are not forwarded.

    @code
    KilnSketchControl control (&parameter, index, &sketchHost);
    control.setMarker ({ 10, 10, 40, 20 }, 5.0f);
    @endcode

    Threads: message thread; its painter draws on the render thread.
*/
class KilnSketchControl : public KilnControl
{
public:
    class ControlPainter;

    /** The control for parameter `index` (0 to 27) of `table` (which must
        outlive it) forwarding to `targetComponent` (not owned; may be null:
        then nothing is forwarded). Throws as KilnControl's constructor does. */
    KilnSketchControl (KilnAudioParameter* parameterToEdit, unsigned index, juce::Component* targetComponent,
                       const KilnParameterTable::Records& table = KilnParameterTable::records());
    ~KilnSketchControl() override;

    /** Places the clickable rounded rectangle (control pixels) and the focus
        ring around it, in the parameter's light colour, and shows the ring. */
    void setMarker (KilnRectF rectangle, float cornerRadius);

    //==============================================================================
    /** Forwarded. */
    void mouseMove (const juce::MouseEvent& event) override;
    /** Marks the hover, shows the tooltip (tooltips preference on), forwards. */
    void mouseEnter (const juce::MouseEvent& event) override;
    /** Hides the tooltip, clears the hover, forwards. */
    void mouseExit (const juce::MouseEvent& event) override;
    /** Hides the tooltip; takes the keyboard focus on a single click (or a
        double click in the double-click mode), otherwise hands it to the
        editor; forwards. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Forwarded. */
    void mouseDrag (const juce::MouseEvent& event) override;
    /** Forwarded. */
    void mouseUp (const juce::MouseEvent& event) override;

    /** Inside the marker's rounded rectangle (JUCE's path test, tolerance 1);
        never while hidden with `hiddenBlocksHits`, nor without a usable marker. */
    bool hitTest (int x, int y) override;

    /** Comes to the front of its siblings without taking the focus, then
        the base's focus handling. */
    void focusGained (FocusChangeType cause) override;

    /** Rebuilds the value text when asked for or while typing; the tooltip
        is the display name, followed by ": " and the value text with
        `showValueInTooltip`. */
    void updateValueDisplay() override;

    bool showValueInTooltip = false;
    bool hiddenBlocksHits = true;
    juce::Component* const target;

private:
    using Handler = void (juce::Component::*) (const juce::MouseEvent&);
    void forward (const juce::MouseEvent& event, Handler handler);
    juce::String tooltipText();

    std::shared_ptr<ControlPainter> sketchPainter;
};

/** The sketch control's drawing: an optional extra step, then the value text
    clipped to the drawing rectangle's rounded shape. */
class KilnSketchControl::ControlPainter : public KilnControl::Painter
{
public:
    using CustomDraw = std::function<void (SkCanvas*, ControlPainter*)>;

    ControlPainter (const KilnParameterInfo& descriptorRow, float initialValue);

    /** Render thread: the extra step (not hidden), then the value text in
        the drawing rectangle (a rectangle of positive size, not hidden). */
    void drawControl (SkCanvas* canvas, const Data& shown) override;

    KilnAtomicFloatQuad drawRect; ///< {x, y, width, height}: where the value text goes
    KilnAtomicFloatQuad hitRect;  ///< {x, y, width, height}: the clickable marker
    std::atomic<bool> hidden { false };
    std::atomic<float> cornerRadius { 0.0f }; ///< of both rectangles
    std::atomic<float> rotation { 0.0f };     ///< radians, about the drawing rectangle's centre
    CustomDraw customDraw;                    ///< set before the painter is first drawn
};
