/*
 * Turns mouse, key and focus events into state changes, signals and redraw requests. The Return
 * key and a press that is neither a popup click nor made with Command or Alt alone meet in
 * plainClick(), which sets the state before it emits, so handlers already see the new one. Hover
 * and size go into the painter's data record; hover and focus changes also set redrawPending.
 */
#include "gui/controls/button/KilnTextButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace
{
/** How far a label swells for a button of this size; nothing for an empty one. */
float pulseAmountFor (int width, int height)
{
    // A button of 100 x 25 has an area of 2500, giving 5 / 50 = 0.1, so its label grows by at most
    // 10 %.
    const float area = float (width) * float (height);
    return area > 0.0f ? 5.0f / std::sqrt (area) : 0.0f;
}
} // namespace

void KilnTextButton::mouseDown (const juce::MouseEvent& event)
{
    routeKeyboardFocusOnClick();

    hovered = false;
    if (isTooltipShown())
        hideTooltip();

    if (event.mods.isPopupMenu())
    {
        KilnComponent::mouseDown (event);
        return;
    }

    // The flags are compared as a whole, so Command with Shift matches neither signal and counts
    // as a plain click.
    const int modifiers = event.mods.withoutMouseButtons().getRawFlags();
    if (modifiers == juce::ModifierKeys::commandModifier)
        commandClicked (kindWord);
    else if (modifiers == juce::ModifierKeys::altModifier)
        altClicked (kindWord);
    else
        plainClick();
}

void KilnTextButton::routeKeyboardFocusOnClick()
{
    // A button that takes keys itself leaves the focus alone. Otherwise the click hands it to the
    // plug-in editor or, when that cannot take it, removes it from whichever component holds it.
    if (getWantsKeyboardFocus() && isEnabled())
        return;

    auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (editor != nullptr && editor->getWantsKeyboardFocus() && editor->isEnabled())
        editor->grabKeyboardFocus();
    else if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}

void KilnTextButton::plainClick()
{
    // With 3 states, state 2 leads to (2 + 1) % 3 = 0. The modulo needs numStates to be at least
    // 1.
    const unsigned next = cycleOnClick ? (currentState + 1) % numStates : currentState;
    setState (next, Animation::replay);
    clicked (currentState, kindWord);
}

bool KilnTextButton::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        // Returning false lets the key travel on to the parent components.
        if (! isEnabled())
            return false;
        plainClick();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::tabKey)
    {
        // Shift alone goes backwards; Shift together with another modifier still goes forwards.
        moveKeyboardFocusToSibling (key.getModifiers().getRawFlags() != juce::ModifierKeys::shiftModifier);
        return true;
    }
    if (key.getTextCharacter() == '`')
    {
        moveKeyboardFocusToSibling (false);
        return true;
    }
    return false;
}

//==============================================================================
void KilnTextButton::mouseEnter (const juce::MouseEvent&)
{
    painter->data.write()->hovered = true;
    if (handCursor)
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    hovered = true;
    if (showsTooltip && ! isTooltipShown())
        showTooltip();
    redrawPending = true;
}

void KilnTextButton::mouseExit (const juce::MouseEvent&)
{
    resetHoverState();
}

void KilnTextButton::resetHoverState()
{
    if (isTooltipShown())
        hideTooltip();
    hovered = false;
    painter->data.write()->hovered = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    redrawPending = true;
}

void KilnTextButton::focusGained (FocusChangeType)
{
    // Nothing is written to the data record here, because the painter takes the focus from its
    // scaffold; only a new frame is needed.
    redrawPending = true;
}

void KilnTextButton::focusLost (FocusChangeType)
{
    redrawPending = true;
}

void KilnTextButton::resized()
{
    painter->data.write()->pulseAmount = pulseAmountFor (getWidth(), getHeight());
}
