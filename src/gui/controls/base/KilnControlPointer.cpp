// KilnControl's pointer input: hover and the tooltip, the press and its
// release, modifier clicks, drags, the wheel and taps.

#include "gui/controls/base/KilnControl.h"

#include "gui/controls/base/KilnControlPainter.h"
#include "gui/controls/keys/KilnEditorFocus.h"
#include "gui/controls/base/KilnStepMode.h"
#include "gui/controls/base/KilnTapTempo.h"
#include "gui/controls/stepping/KilnNextValue.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "product/KilnParameterConversions.h"

#include <cmath>

namespace
{
constexpr int doubleClick = 2;
constexpr int altKey = juce::ModifierKeys::altModifier;
constexpr int shiftAltKeys = juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier;
constexpr int mouseTapSource = 2;

int keyFlagsOf (juce::ModifierKeys modifiers)
{
    // The mouse button flags have to go, because callers compare the result for equality and a
    // held button would make "Alt alone" fail.
    return modifiers.withoutMouseButtons().getRawFlags();
}

/** A normalised position kept inside 0..1; NaN gives 0. */
float clampToUnit (float value)
{
    // Written as a negated "greater than" because every comparison with NaN is false; value <= 0
    // would let NaN through to the next line.
    if (! (value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}
} // namespace

//==============================================================================
void KilnControl::mouseEnter (const juce::MouseEvent&)
{
    showHover (true);
    hovered = true;
}

void KilnControl::mouseExit (const juce::MouseEvent&)
{
    showHover (false);
    if (isTooltipShown())
        hideTooltip();
    hovered = false;
}

void KilnControl::mouseMove (const juce::MouseEvent& event)
{
    // Switching tooltips off also lands in the other branch, so a tooltip still showing disappears
    // with the next move.
    if (isInHitArea (event.position) && tooltipsEnabled.load())
    {
        if (hovered && ! isTooltipShown())
            showTooltip();
    }
    else if (isTooltipShown())
    {
        hideTooltip();
    }
}

void KilnControl::showHover (bool hover)
{
    // With the markers off, neither the hover flag nor the fade changes, and no repaint is
    // requested.
    if (! painter->data.staged().hoverMarkers)
        return;
    painter->data.write()->hover = hover;
    painter->animations[Painter::hoverFade].restart();
    needsRepaint.store (true);
}

//==============================================================================
void KilnControl::mouseDown (const juce::MouseEvent& event)
{
    handleMouseDown (event);
}

// Returns true when the press is used up here: context menu, focus or reset by double click, or
// MIDI learn. Only the false path sets buttonDown, and mouseUp() ignores releases without it. That
// keeps beginGesture() and endGesture() paired, so a new early return has to come before the
// gesture is opened.
bool KilnControl::handleMouseDown (const juce::MouseEvent& event)
{
    mouse.lastPressMs = event.eventTime.toMilliseconds();
    // mouseMove() shows a tooltip only while hovered is set, so after a press none appears until
    // the pointer leaves and enters again.
    hovered = false;
    if (isTooltipShown())
        hideTooltip();

    // Where reset is not allowed, a double click goes on as an ordinary press. With tapping by
    // click, the second of two quick clicks therefore still counts as a tap.
    const bool resetAllowed = info.valueKind != KilnParameterInfo::discreteKind && ! tapOptions.tapByClick;
    if (event.mods.isPopupMenu())
    {
        if (event.originalComponent == this)
            KilnComponent::mouseDown (event); // the parent opens the context menu
        return true;
    }

    if (event.getNumberOfClicks() == doubleClick)
    {
        // In this focus mode a double click takes the keyboard focus and never reaches the reset,
        // even during MIDI learn.
        if (keyboardFocusMode.load() == 1)
        {
            grabKeyboardFocus();
            return true;
        }
        if (resetAllowed && ! midiLearnActive)
        {
            // The press gesture further down is not reached on this path, so the reset brings its
            // own, which ends with the scope.
            KilnAudioParameter::ScopedGesture gesture (*parameter, KilnAudioParameter::mouseSource);
            resetToFactoryDefault();
            return true;
        }
    }

    if (midiLearnActive)
        return true;
    if (keyboardFocusMode.load() == 1 && ! hasKeyboardFocus (false))
        handFocusToEditor();
    if (options.gestureOnMouseDown)
        parameter->beginGesture (KilnAudioParameter::mouseSource);

    mouse.buttonDown = true;
    mouse.dragStarted = false;
    mouse.modifiersAtPress.set (keyFlagsOf (event.mods));
    mouse.wheel.clear();
    return false;
}

void KilnControl::mouseDrag (const juce::MouseEvent&) {}

void KilnControl::mouseUp (const juce::MouseEvent& event)
{
    if (! mouse.buttonDown)
        return;

    // The tap uses the time of the press, not of the release, so how long the button is held does
    // not affect the tempo. It has to run before the press state is cleared below.
    if (tapOptions.tapByClick && tapOptions.tapEnabled && ! event.mouseWasDraggedSinceMouseDown() && ! event.mods.isAltDown())
        tap (mouseTapSource, static_cast<double> (mouse.lastPressMs));

    mouse.buttonDown = false;
    mouse.dragStarted = false;
    mouse.wheel.clear();
    mouse.dragAnchor.invalidate();
    mouse.dragStartValue.invalidate();
    mouse.modifiersAtPress.invalidate();
    if (options.gestureOnMouseDown)
        parameter->endGesture (KilnAudioParameter::mouseSource);
}

// Converts the plain default to the normalised range, sets it and tells the listeners. It opens no
// gesture, so the caller must have one open.
void KilnControl::resetToFactoryDefault()
{
    const float factoryDefault = parameterToNormalised (parameterIndex, info.defaultValue);
    parameter->setValue (factoryDefault);
    parameter->sendValueChangedMessageToListeners (factoryDefault);
}

void KilnControl::handFocusToEditor()
{
    handKeyboardFocusToEditor (*this);
}

//==============================================================================
bool KilnControl::handleModifierClick (juce::ModifierKeys modifiers)
{
    const int keys = keyFlagsOf (modifiers);
    // A bipolar parameter needs the exact keys: Shift+Alt negates (12 becomes -12) and Alt alone
    // resets. For other parameters any combination that includes Alt resets, Shift+Alt too.
    const bool negate = isBipolar && keys == shiftAltKeys;
    const bool reset = isBipolar ? keys == altKey : (keys & altKey) != 0;
    if (! negate && ! reset)
        return false;

    // If the press has already opened a gesture, the change belongs to that one and mouseUp() ends
    // it; a second begin here would nest.
    const bool gestureHere = ! options.gestureOnMouseDown;
    if (gestureHere)
        parameter->beginGesture (KilnAudioParameter::mouseSource);
    if (negate)
        setPlainValue (false, -currentPlainValue());
    else
        resetToFactoryDefault();
    if (gestureHere)
        parameter->endGesture (KilnAudioParameter::mouseSource);
    return true;
}

// Returns false only for a real move during a press with the same keys as stored. When the keys
// have changed, it stores them, makes the current pointer position and displayed value the new
// drag origin and returns true. Movement made under the old keys is then not counted again at the
// new step size.
bool KilnControl::trackDragModifiers (juce::ModifierKeys modifiers, bool moved, juce::Point<float> position)
{
    if (! mouse.buttonDown)
        return true;
    const int keys = keyFlagsOf (modifiers);
    // Alt alone leaves the stored keys and the drag origin untouched.
    if (keys == altKey || ! moved)
        return true;

    mouse.dragStarted = true;
    if (mouse.modifiersAtPress.isValid() && mouse.modifiersAtPress.get() == keys)
        return false;

    mouse.modifiersAtPress.set (keys);
    const auto x = static_cast<int> (position.x), y = static_cast<int> (position.y);
    // Only the coordinate along the drag axis is kept; the other is 0.
    mouse.dragAnchor.set (info.dragHorizontal ? juce::Point<int> (x, 0) : juce::Point<int> (0, y));
    mouse.dragStartValue.set (displayedValue.load());
    return true;
}

// Moves a normalised value by a pointer delta, where the full width or height of the active area
// is the whole range. With height 200, a delta.y of -20 adds 0.1, since y grows downwards. An
// inverted parameter is mirrored before and after: 0.7 becomes 0.3, then 0.4, then 0.6. The result
// is the snapped value that was set, which can differ from the position reached. It opens no
// gesture.
float KilnControl::applyDragDelta (KilnGranularity mode, float normalisedValue, juce::Point<float> delta)
{
    const bool reversed = info.inverted;
    float x = reversed ? 1.0f - normalisedValue : normalisedValue;
    if (info.dragHorizontal)
        x += delta.x / info.activeArea.width;
    else
        x -= delta.y / info.activeArea.height;
    x = clampToUnit (x);
    if (reversed)
        x = 1.0f - x;

    const auto snapped = snapNormalisedValue (parameterIndex, info, mode, x);
    parameter->setValue (snapped.normalised);
    parameter->sendValueChangedMessageToListeners (snapped.normalised);
    return snapped.normalised;
}

// Finds the fine step next to a drag value and the normalised travel it takes. The travel is
// measured from the unsnapped drag value. On a linear 0 to 100 range with step 1, a drag value of
// 0.503 snapped to 50 needs 0.007 to go up to 51, but 0.013 to go down to 49. An along of 0 counts
// as down.
KilnControl::FineDragStep KilnControl::fineDragStepFrom (float normalisedDragValue, float along) const
{
    FineDragStep fine;
    fine.from = snapPlainValue (parameterIndex, KilnGranularity::fine, parameterFromNormalised (parameterIndex, normalisedDragValue));
    const auto direction = along > 0.0f ? KilnStepDirection::up : KilnStepDirection::down;
    fine.size = std::abs (fineStepFrom (parameterIndex, direction, fine.from).step);
    const float signedSize = along > 0.0f ? fine.size : -fine.size;
    fine.normalisedLength = std::abs (parameterToNormalised (parameterIndex, fine.from + signedSize) - normalisedDragValue);
    return fine;
}

void KilnControl::takeFineSteps (const FineDragStep& fineStep, float steps, juce::Point<int> pointer)
{
    const float target = fineStep.from + steps * fineStep.size;
    // Also catches a step size of 0. The drag origin stays where it is, so small pointer movements
    // add up until they make a step.
    if (steps == 0.0f || target == fineStep.from)
        return;
    mouse.dragStartValue.set (setPlainValue (false, target));
    mouse.dragAnchor.set (pointer);
}

//==============================================================================
void KilnControl::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! scrollEnabled.load() || midiLearnActive)
        return;
    if (! hasKeyboardFocus (false) && getMouseClickGrabsKeyboardFocus())
        grabKeyboardFocus();

    const KilnWheelEvent wheelEvent { event.eventTime.toMilliseconds(), wheel.deltaX, wheel.deltaY, wheel.isReversed,
                                      wheel.isSmooth, wheel.isInertial, stepModeFor (event.mods, granularity.load()) };
    const auto motion = mouse.wheel.take (wheelEvent, mouse.buttonDown);
    // Leaving before the gesture is opened keeps wheel events without motion from producing empty
    // gestures.
    if (! motion)
        return;

    const auto modifiers = event.mods;
    const KilnWheelTarget target {
        [this] { return parameter->getValue(); },
        [this, mode = wheelEvent.mode] (float pixels) { return applyDragDelta (mode, parameter->getValue(), { pixels, -pixels }); },
        [this, modifiers] (KilnStepDirection direction) {
            if (direction == KilnStepDirection::up)
                stepUp (modifiers);
            else
                stepDown (modifiers);
        }
    };
    KilnAudioParameter::ScopedGesture gesture (*parameter, KilnAudioParameter::mouseSource);
    mouse.wheel.apply (*motion, target);
}

//==============================================================================
void KilnControl::tap (int source, double timeMs)
{
    // Turns the interval between taps, in seconds, into a plain value. An interval of 0.5 gives 2
    // for a frequency or rate with tapScale 1, and 500 for milliseconds with tapScale 1000.
    // Without an interval, or for another display kind, neither the pulse nor the value changes.
    if (tapTempo == nullptr)
        return;
    const auto interval = tapTempo->tap (source, timeMs * 0.001);
    if (! interval)
        return;

    double plainValue = 0.0;
    switch (info.displayKind)
    {
        case KilnDisplayKind::frequency:
        case KilnDisplayKind::rate: plainValue = info.tapScale / *interval; break;
        case KilnDisplayKind::milliseconds: plainValue = *interval * info.tapScale; break;
        default: return;
    }

    painter->animations[Painter::tapPulse].restart();
    KilnAudioParameter::ScopedGesture gesture (*parameter, KilnAudioParameter::keyboardSource);
    setPlainValue (false, static_cast<float> (plainValue));
}
