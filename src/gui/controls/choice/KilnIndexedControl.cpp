/*
 * Handles a control whose parameter takes one of a list of values, by stepping through them or by
 * opening a choice menu. Mouse presses go through pressButton() and keys through handleKeyDown()
 * or handleArrowKey(); both end in stepUp(), stepDown() or showChoiceMenu(). A step from a press
 * or a key opens a gesture on the parameter first, and the matching release closes it, after
 * resetting a momentary value. The hovered arrow lives in the painter as an atomic, while
 * pointerOverButton and the displayed value decide the tooltip.
 */
#include "gui/controls/choice/KilnIndexedControl.h"
#include "processor/parameters/KilnUTF8.h"

#include "gui/controls/base/KilnTextEntryRules.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float anchorGrowth = 6.0f;
constexpr float arrowZoneEdge = 12.0f;
constexpr float wideArrowZoneEdge = 22.0f;
constexpr float valueChangeMs = 250.0f;
constexpr float stepFlashMs = 125.0f;
constexpr float arrowHoverMs = 250.0f;
constexpr int64_t heldForFlashMs = 250;
constexpr int32_t cycleClass = 2;
constexpr int32_t arrowsBesideClass = 3;
constexpr int32_t arrowsInsideClass = 13;
constexpr int32_t plainStyle = 0;
constexpr int32_t noRingOutsetStyle = 5;

KilnParameterInfo indexedRowOrNeutral (const KilnParameterTable::Records& table, unsigned index)
{
    // An index past the end of the table gives a default record, so the constructor can work out
    // its options without a range check of its own.
    return index < table.size() ? table[index] : KilnParameterInfo {};
}

KilnControl::Options indexedOptions (const KilnParameterInfo& row)
{
    KilnControl::Options options;
    options.textEntryKind = row.momentary != 0 ? KilnTextEntry::none : KilnTextEntry::choiceByDigits;
    options.wrapAround = true;
    // stepInMouseGesture() opens the mouse gesture instead, so a press that only brings up the
    // menu leaves none open.
    options.gestureOnMouseDown = false;
    options.invertWheel = true;
    options.ignoreKeyRepeat = true;
    return options;
}

KilnControl::TapOptions indexedTapOptions (const KilnParameterInfo& row)
{
    const bool taps = row.tapScale != 0.0f;
    // The second flag is never set without the first, so a tapScale of 0 switches both off.
    return { taps, taps && row.controlClass != 0 };
}

float arrowZoneEdgeFor (const KilnParameterInfo& row)
{
    return row.controlClass == arrowsInsideClass ? wideArrowZoneEdge : arrowZoneEdge;
}

KilnRectF downZoneFor (const KilnParameterInfo& row)
{
    // With an active area from x = 10 to 110 and an edge of 12, the down zone covers 0 to 22: the
    // left margin plus 12 pixels of the button, over the full height of the control.
    return { 0.0f, 0.0f, row.activeArea.x + arrowZoneEdgeFor (row), row.bounds.height };
}

KilnRectF upZoneFor (const KilnParameterInfo& row)
{
    const float edge = arrowZoneEdgeFor (row);
    // In the same example the zone starts at 110 - 12 = 98 and is 10 + 12 = 22 wide, ending at
    // 120. The width reuses the left margin, so it reaches the right end of the control when both
    // margins are equal.
    return { row.activeArea.right() - edge, 0.0f, row.activeArea.x + edge, row.bounds.height };
}

bool zoneContains (const KilnRectF& zone, juce::Point<float> point)
{
    // The right and bottom edges do not belong to the zone, so a point on an edge shared by two
    // zones falls into just one.
    return point.x >= zone.x && point.x < zone.right() && point.y >= zone.y && point.y < zone.bottom();
}

bool shiftOrCommand (juce::ModifierKeys modifiers)
{
    return modifiers.isShiftDown() || modifiers.isCommandDown();
}
} // namespace

KilnIndexedControl::KilnIndexedControl (KilnAudioParameter* parameterToEdit, unsigned index, const KilnParameterTable::Records& table)
    : KilnControl (parameterToEdit, index, indexedOptions (indexedRowOrNeutral (table, index)),
                   indexedTapOptions (indexedRowOrNeutral (table, index)), table),
      button (info.activeArea),
      downZone (downZoneFor (info)),
      upZone (upZoneFor (info))
{
    menuPresenter = [] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& menuOptions, std::function<void (int)> finished) {
        // showMenuAsync() is not a const method, hence the copy. It returns at once, and the
        // chosen item id reaches the callback later, or 0 when the menu is dismissed.
        juce::PopupMenu shown (menu);
        shown.showMenuAsync (menuOptions, std::move (finished));
    };
    // The anchor is the button grown by 6 pixels above and below: y = 10 and height 20 become y =
    // 4 and height 32. The two max() calls keep the width and the grown height from going
    // negative.
    const auto anchor = KilnRectF { button.x, button.y - anchorGrowth, std::max (button.width, 0.0f),
                                    std::max (button.height, -2.0f * anchorGrowth) + 2.0f * anchorGrowth }
                            .truncated();
    menuAnchor.setBounds (anchor.x, anchor.y, anchor.width, anchor.height);
    // The anchor lies over the button, so without this it would swallow the presses meant for the
    // control once it is visible.
    menuAnchor.setInterceptsMouseClicks (false, false);
    addChildComponent (menuAnchor);

    indexedPainter = std::make_shared<ControlPainter> (info, displayedValue.load(), button);
    indexedPainter->animations.at (Painter::valueChange).setDuration (valueChangeMs);
    indexedPainter->animations.at (Painter::stepFlash).setDuration (stepFlashMs);
    indexedPainter->animations.at (Painter::freeForKinds).setDuration (arrowHoverMs);
    installPainter (indexedPainter);
    placeFocusRing();
    finishConstruction();
}

KilnIndexedControl::~KilnIndexedControl() = default;

void KilnIndexedControl::placeFocusRing()
{
    // The ring is changed in a local copy and published once at the end, so a reader does not meet
    // a half-placed ring.
    auto ring = *getRingData()->load();
    if (info.drawStyle == noRingOutsetStyle)
        ring.outset = 0.0f;
    else if (info.drawStyle == plainStyle && info.displayKind == KilnDisplayKind::onOff)
        ring.outset = 1.0f;
    else if (info.bounds.height - button.height < 10.0f)
        ring.outset = 2.0f;
    ring.x = button.x;
    ring.y = button.y;
    if (ring.shape != KilnFocusRing::Data::roundedRectangle && ring.shape != KilnFocusRing::Data::bracket)
        ring.y -= 1.0f;
    ring.width = button.width;
    ring.height = button.height;
    ring.cornerRadius = info.cornerRadius;
    getRingData()->publish (ring);
}

bool KilnIndexedControl::hasArrows() const noexcept
{
    return info.controlClass == arrowsBesideClass || info.controlClass == arrowsInsideClass;
}

KilnIndexedControl::Arrow KilnIndexedControl::hoveredArrow() const noexcept
{
    // The painter's atomic is the one place where the hovered arrow is kept, so the control and
    // the drawing cannot disagree about it.
    return static_cast<Arrow> (indexedPainter->hoveredArrow.load());
}

//==============================================================================
void KilnIndexedControl::mouseDown (const juce::MouseEvent& event)
{
    // The base handlers come first; when either takes the press, no step is made and nothing is
    // forwarded.
    if (handleMouseDown (event) || handleModifierClick (event.mods))
        return;

    pressButton (event);
    // A Shift or Command press on a forwarding control acts twice: the button has already reacted
    // when the parent receives the same event in its own coordinates. Momentary controls are left
    // out.
    const bool forwards = std::any_of (info.forwardingFields.begin(), info.forwardingFields.end(), [] (int32_t f) { return f != 0; });
    if (forwards && info.momentary == 0 && shiftOrCommand (event.mods))
        if (auto* parent = getParentComponent())
            parent->mouseDown (event.getEventRelativeTo (parent));
}

void KilnIndexedControl::pressButton (const juce::MouseEvent& event)
{
    const auto point = event.position;
    // With arrows, a press on an arrow steps and a press anywhere else opens the menu. The halves
    // rule at the end of the method is never reached for these controls.
    if (hasArrows())
    {
        if (const auto arrow = arrowAt (point); arrow != noArrow)
        {
            stepInMouseGesture (arrow == upArrow, event.mods);
            return;
        }
        setHoveredArrow (noArrow);
        showChoiceMenu();
        return;
    }

    // A cycling control always steps up, except that with a style other than the plain one a press
    // outside the rounded outline falls through to the halves rule.
    if (info.controlClass == cycleClass && (info.drawStyle == plainStyle || isInsideRoundedButton (point)))
    {
        stepInMouseGesture (true, event.mods);
        return;
    }
    // The middle is cut to a whole pixel: a button at x = 10 with a width of 25 gives 22.5 and so
    // 22. A press at exactly 22 steps down, anything to the right of it steps up.
    const float middle = std::trunc (button.x + button.width / 2.0f);
    stepInMouseGesture (point.x > middle, event.mods);
}

void KilnIndexedControl::stepInMouseGesture (bool up, juce::ModifierKeys modifiers)
{
    // The gesture has to be open before the value changes, so that the host sees the step as part
    // of it. mouseUp() closes it.
    parameter->beginGesture (KilnAudioParameter::mouseSource);
    if (up)
        stepUp (modifiers);
    else
        stepDown (modifiers);
}

bool KilnIndexedControl::isInsideRoundedButton (juce::Point<float> point) const
{
    juce::Path rounded;
    rounded.addRoundedRectangle (button.x, button.y, button.width, button.height, info.cornerRadius);
    // The second argument is the tolerance for flattening the curved corners, not a margin around
    // the button.
    return rounded.contains (point, 1.0f);
}

KilnIndexedControl::Arrow KilnIndexedControl::arrowAt (juce::Point<float> point) const
{
    // On a narrow button the zones overlap and the up arrow wins. With an active area from 0 to 20
    // and an edge of 12, down covers 0 to 12 and up 8 to 20, so a press at 10 steps up.
    if (zoneContains (upZone, point))
        return upArrow;
    if (zoneContains (downZone, point))
        return downArrow;
    return noArrow;
}

void KilnIndexedControl::mouseUp (const juce::MouseEvent& event)
{
    // A release without a registered press is dropped before it can reset a value or close a
    // gesture.
    if (! mouse.buttonDown)
        return;
    // Holding Shift at the release keeps a momentary value where the press put it.
    if (info.momentary != 0 && ! event.mods.isShiftDown())
    {
        // The flash started by the press lasts 125 ms, so after more than 250 ms it has ended and
        // the release gets one of its own. A shorter press shows just the first.
        if (event.eventTime.toMilliseconds() - mouse.lastPressMs > heldForFlashMs)
            painter->animations.at (Painter::stepFlash).restart();
        setPlainValue (false, parameter->getResetValue());
    }
    // A press that opened the menu began no gesture, so the count is checked to keep begin and end
    // in balance. The reset above comes earlier so that it still falls inside the gesture.
    if (parameter->getOpenGestureCount (KilnAudioParameter::mouseSource) > 0)
        parameter->endGesture (KilnAudioParameter::mouseSource);
    KilnControl::mouseUp (event);
}

//==============================================================================
void KilnIndexedControl::mouseMove (const juce::MouseEvent& event)
{
    if (hasArrows())
        setHoveredArrow (arrowAt (event.position));
    setPointerOverButton (isInHitArea (event.position));
    KilnControl::mouseMove (event);
}

void KilnIndexedControl::mouseExit (const juce::MouseEvent& event)
{
    setPointerOverButton (false);
    setHoveredArrow (noArrow);
    KilnControl::mouseExit (event);
}

void KilnIndexedControl::setHoveredArrow (Arrow arrow)
{
    // exchange() stores the arrow and returns the previous one, so moving within one zone does not
    // restart the hover animation with each mouse event.
    if (indexedPainter->hoveredArrow.exchange (arrow) == arrow)
        return;
    painter->animations.at (Painter::freeForKinds).restart();
    needsRepaint.store (true);
}

void KilnIndexedControl::setPointerOverButton (bool over)
{
    if (pointerOverButton == over)
        return;
    pointerOverButton = over;
    const float shown = currentPlainValue();
    // Converting a NaN or an infinity to int is undefined, so such a value becomes -1, which
    // selects the control's own name. A finite value loses its fraction: 2.9 gives entry 2.
    updateTooltipForIndex (std::isfinite (shown) ? static_cast<int> (shown) : -1);
}

void KilnIndexedControl::updateTooltipForIndex (int valueIndex)
{
    // The name of the value is used only while the pointer is over the button and the index has an
    // entry; in every other case the tooltip is the name of the control.
    const bool named = pointerOverButton && valueIndex >= 0 && static_cast<size_t> (valueIndex) < info.nameValueStrings.size();
    const char* text = named ? info.nameValueStrings[static_cast<size_t> (valueIndex)] : info.name;
    const auto tooltip = juceStringFromLatin1 (text);
    if (tooltip == getStoredTooltip())
        return;
    setTooltip (tooltip);
    // A tooltip already on screen is shown again so that it picks up the new text.
    if (isTooltipShown())
        showTooltip();
}

//==============================================================================
bool KilnIndexedControl::handleKeyDown (const HeldKey& key)
{
    // Once something has been typed, Return goes to the base class along with the other keys.
    const bool returnOpensOrToggles = key.key.getKeyCode() == juce::KeyPress::returnKey && typedText.isEmpty()
                                      && (options.textEntryKind == KilnTextEntry::none || options.textEntryKind == KilnTextEntry::choiceByDigits);
    if (! returnOpensOrToggles)
        return KilnControl::handleKeyDown (key);

    // With two values and no arrows a menu would offer nothing more than a switch, so Return steps
    // directly. The gesture opened here stays open until handleKeyUp().
    if (! hasArrows() && info.valueCount == 2.0f)
    {
        parameter->beginGesture (KilnAudioParameter::keyboardSource);
        stepUp (key.key.getModifiers());
    }
    else if (! menuOpen)
    {
        showChoiceMenu();
    }
    // Return also counts as handled while the menu is already open, although nothing happens then.
    return true;
}

bool KilnIndexedControl::handleKeyUp (const HeldKey& key)
{
    // With no keyboard gesture open there is nothing to finish, but the release of an arrow key is
    // still reported as handled.
    if (parameter->getOpenGestureCount (KilnAudioParameter::keyboardSource) == 0)
    {
        const int code = key.key.getKeyCode();
        return code == juce::KeyPress::upKey || code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey
               || code == juce::KeyPress::rightKey;
    }
    // The reset comes before endGesture() so that it belongs to the same gesture as the key press;
    // Shift keeps the value, as it does with the mouse.
    if (info.momentary != 0 && ! key.key.getModifiers().isShiftDown())
        setPlainValue (false, parameter->getResetValue());
    parameter->endGesture (KilnAudioParameter::keyboardSource);
    if (key.eventTimeMs - key.pressTimeMs > heldForFlashMs)
        painter->animations.at (Painter::stepFlash).restart();
    return true;
}

void KilnIndexedControl::handleArrowKey (const HeldKey& key)
{
    // Repeats of a held key step on within the gesture of the first press, because the single
    // release closes only one.
    if (! key.isRepeat)
        parameter->beginGesture (KilnAudioParameter::keyboardSource);
    const int code = key.key.getKeyCode();
    // Up and Left step down, so the Up key moves towards the start of the list, as it would in a
    // menu.
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::leftKey)
        stepDown (key.key.getModifiers());
    else
        stepUp (key.key.getModifiers());
}

float KilnIndexedControl::stepUp (juce::ModifierKeys modifiers)
{
    const float set = KilnControl::stepUp (modifiers);
    // Each call restarts the step flash, even when the value set is the same as before; the base
    // class's result is passed on unchanged.
    painter->animations.at (Painter::stepFlash).restart();
    return set;
}

float KilnIndexedControl::stepDown (juce::ModifierKeys modifiers)
{
    const float set = KilnControl::stepDown (modifiers);
    painter->animations.at (Painter::stepFlash).restart();
    return set;
}

void KilnIndexedControl::displayedValueChanged()
{
    const float shown = currentPlainValue();
    updateTooltipForIndex (std::isfinite (shown) ? static_cast<int> (shown) : -1);
    // An open menu is presented again after each change of the displayed value, unlike the Return
    // key, which leaves an open menu alone.
    if (menuOpen)
        showChoiceMenu();
}
