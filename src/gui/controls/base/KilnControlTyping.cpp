// KilnControl's key input: the key map, the arrow keys' gestures and the
// typed text with its commit.

#include "gui/controls/base/KilnControl.h"

#include "gui/controls/base/KilnControlPainter.h"
#include "gui/controls/base/KilnTextEntryRules.h"
#include "gui/controls/base/KilnTypedValueParser.h"

#include <chrono>

namespace
{
// Waiting time after the last digit before commitDigitsAfterPause() takes the number as complete.
constexpr auto digitPause = std::chrono::milliseconds (250);
constexpr int typedTapSource = 1;
constexpr juce::juce_wchar backquote = 0x60;

bool isStepDownKey (int keyCode)
{
    return keyCode == juce::KeyPress::downKey || keyCode == juce::KeyPress::leftKey;
}

bool isArrowKey (int keyCode)
{
    return isStepDownKey (keyCode) || keyCode == juce::KeyPress::upKey || keyCode == juce::KeyPress::rightKey;
}

bool isAsciiDigit (juce::juce_wchar character)
{
    return character >= '0' && character <= '9';
}

/** Keys without a character of their own (JUCE gives them 0 on Linux) and
    control characters type nothing. */
bool isTypeable (juce::juce_wchar character)
{
    return character >= 0x20 && character != 0x7f;
}
} // namespace

//==============================================================================
bool KilnControl::handleKeyDown (const HeldKey& key)
{
    // Keys count only while this control or a child of it has the focus; false leaves the key
    // unconsumed.
    auto* focused = getCurrentlyFocusedComponent();
    if (focused == nullptr || (focused != this && ! isParentOf (focused)))
        return false;

    const int keyCode = key.key.getKeyCode();
    if (keyCode == juce::KeyPress::tabKey)
    {
        // Commits first, so the text goes to this control before the focus leaves it.
        commitTextEntry();
        // The flags are compared as a whole: Shift+Tab goes to the previous sibling,
        // Ctrl+Shift+Tab to the next like plain Tab.
        const bool shiftAlone = key.key.getModifiers().withoutMouseButtons().getRawFlags() == juce::ModifierKeys::shiftModifier;
        moveKeyboardFocusToSibling (! shiftAlone);
        return true;
    }
    if (keyCode == juce::KeyPress::returnKey)
    {
        // In focus mode 1 Return is consumed and hands over the focus even with nothing typed; in
        // other modes it is consumed only when there was text to commit.
        const bool committed = commitTextEntry();
        if (keyboardFocusMode.load() != 1)
            return committed;
        handFocusToEditor();
        return true;
    }
    if (keyCode == juce::KeyPress::escapeKey)
    {
        cancelTextEntry();
        handFocusToEditor();
        return true;
    }
    // While MIDI learn runs the keys only move the focus: no value changes.
    if (midiLearnActive)
        return isArrowKey (keyCode);
    if (keyCode == juce::KeyPress::backspaceKey)
        return eraseLastCharacter();
    if (isArrowKey (keyCode))
    {
        // A step starts from the parameter's value, so half-typed text is dropped rather than
        // committed.
        cancelTextEntry();
        handleArrowKey (key);
        return true;
    }
    return typeCharacter (key.key.getTextCharacter());
}

// Closes the gesture that handleArrowKey() opened. The focus is not checked here, so a release
// still ends the gesture after the focus has moved away.
bool KilnControl::handleKeyUp (const HeldKey& key)
{
    if (! isArrowKey (key.key.getKeyCode()))
        return false;
    // An arrow pressed during MIDI learn opens no gesture, so its release may find none to end.
    if (parameter->getOpenGestureCount (KilnAudioParameter::keyboardSource) > 0)
        parameter->endGesture (KilnAudioParameter::keyboardSource);
    return true;
}

void KilnControl::handleArrowKey (const HeldKey& key)
{
    // Auto-repeats step inside the gesture of the first press, which keeps one beginGesture() for
    // the one endGesture() on release.
    if (! key.isRepeat)
        parameter->beginGesture (KilnAudioParameter::keyboardSource);
    if (isStepDownKey (key.key.getKeyCode()))
        stepDown (key.key.getModifiers());
    else
        stepUp (key.key.getModifiers());
}

//==============================================================================
bool KilnControl::typeCharacter (juce::juce_wchar character)
{
    // The shortcuts below work only before any text is typed. After "1/8" a "t" has to reach the
    // entry as a suffix instead of counting as a tap.
    const bool typing = ! typedText.isEmpty();
    if (! typing)
    {
        if (character == backquote)
        {
            commitTextEntry();
            moveKeyboardFocusToSibling (false);
            return true;
        }
        if ((character == 't' || character == 'T') && tapTempo != nullptr)
        {
            tap (typedTapSource, static_cast<double> (getClock().wallMs()));
            return true;
        }
    }

    if (options.textEntryKind == KilnTextEntry::choiceByDigits && isAsciiDigit (character))
    {
        if (static_cast<std::size_t> (typedText.get().length()) >= KilnTextEntry::maxLength)
            return true; // refused, and consumed while typing
        // If one digit settles the choice it is committed at once. Otherwise each digit restarts
        // the pause and commitDigitsAfterPause() finishes the entry.
        const bool moreDigitsMayFollow = takesSeveralDigits (info);
        if (moreDigitsMayFollow)
        {
            lastDigitTime = getClock().steadyNow();
            digitEntryPending = true;
        }
        appendTypedCharacter (character);
        if (! moreDigitsMayFollow)
            commitTextEntry();
        return true;
    }

    if (! typing && juce::CharacterFunctions::isWhitespace (character))
        return false;
    if (isTypeable (character))
    {
        // The whole text is tested with the new character in place, so a rejected character leaves
        // the text as it was.
        const auto candidate = typedText.get() + juce::String::charToString (character);
        if (acceptsTypedText (options.textEntryKind, isTempoSyncable, candidate.toStdString()))
        {
            typedText.set (candidate);
            requestValueRedraw();
            caretPhase.store (0.0f);
            return true;
        }
    }
    // A rejected character is still consumed while text is open, and passed on when there is none.
    return typing;
}

void KilnControl::appendTypedCharacter (juce::juce_wchar character)
{
    typedText.set (typedText.get() + juce::String::charToString (character));
    requestValueRedraw();
    // Phase 0 lies in the visible half of the blink, so the caret shows right after a keystroke.
    caretPhase.store (0.0f);
}

// Needs no new pattern check, since any beginning of an accepted text is accepted too. Erasing the
// last character ends the typing, and the shortcuts in typeCharacter() work again.
bool KilnControl::eraseLastCharacter()
{
    const auto kind = options.textEntryKind;
    const bool erasable = kind == KilnTextEntry::number || kind == KilnTextEntry::numberOrNote || kind == KilnTextEntry::ratio;
    if (! erasable || typedText.isEmpty())
        return false;

    typedText.set (typedText.get().dropLastCharacters (1));
    caretPhase.store (0.0f);
    requestValueRedraw();
    return true;
}

// Returns whether there was text to commit, not whether a value was set: text that gives no value
// is discarded and still returns true.
bool KilnControl::commitTextEntry()
{
    if (typedText.isEmpty())
        return false;

    const auto value = parseTypedValue (typedText.get().toStdString(), options.textEntryKind, info, hostTempo,
                                        [this] (float plainValue) { return parameter->isValueEnabled (plainValue); });
    if (options.textEntryKind == KilnTextEntry::choiceByDigits)
    {
        digitEntryPending = false;
        typedText.set ({});
        if (value)
        {
            setTypedValue (*value);
            // The flash runs only when the digits gave a value.
            painter->animations[Painter::stepFlash].restart();
        }
        return true;
    }

    cancelTextEntry();
    if (value)
        setTypedValue (*value);
    return true;
}

// Returns true once per entry, when strictly more than 250 ms have passed since the last digit.
bool KilnControl::commitDigitsAfterPause()
{
    if (options.textEntryKind != KilnTextEntry::choiceByDigits || ! digitEntryPending
        || getClock().steadyNow() - lastDigitTime <= digitPause)
        return false;

    commitTextEntry();
    // commitTextEntry() returns early on empty text without clearing the flag, which would make
    // this function report a commit on each later call.
    digitEntryPending = false;
    return true;
}

// Wraps the change in a keyboard gesture. For a momentary parameter the gesture is still open on
// return.
void KilnControl::setTypedValue (float plainValue)
{
    parameter->beginGesture (KilnAudioParameter::keyboardSource);
    setPlainValue (true, plainValue);
    if (info.momentary == 0)
        parameter->endGesture (KilnAudioParameter::keyboardSource);
}
