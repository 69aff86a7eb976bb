#pragma once
// A text field in a desktop window (so that keyboard focus is real) next to
// a second focusable component, with keys delivered through the window's
// peer and the X11 clipboard.

#include "gui/controls/texteditor/KilnTextEditor.h"
#include "support/JuceGuiEnvironment.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace swivel_test
{
/** A component that takes the keyboard focus away from the field. */
class FocusSink : public juce::Component
{
public:
    FocusSink() { setWantsKeyboardFocus (true); }
};

class TextEditorFixture : public ::testing::Test
{
protected:
    TextEditorFixture()
    {
        window.setBounds (40, 40, 400, 120);
        field->setBounds (10, 10, 200, 30);
        sink.setBounds (10, 60, 50, 20);
        window.addAndMakeVisible (*field);
        window.addAndMakeVisible (sink);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~TextEditorFixture() override
    {
        window.removeAllChildren();
        window.removeFromDesktop();
    }

    void focusField()
    {
        field->grabKeyboardFocus();
        ASSERT_TRUE (field->hasKeyboardFocus (false));
    }

    /** Delivers the key through the window's peer; whether anyone used it. */
    bool press (const juce::KeyPress& key) { return window.getPeer()->handleKeyPress (key); }

    /** Types the text as key presses. */
    void type (const std::string& text)
    {
        for (const auto c : juce::String (text))
            press (juce::KeyPress (static_cast<int> (c), 0, c));
    }

    std::string textOf() const { return field->getText().toStdString(); }

    static void setClipboard (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); }
    static std::string clipboard() { return juce::SystemClipboard::getTextFromClipboard().toStdString(); }

    /** A click of `clicks` presses at a point of the field. */
    void clickAt (juce::Point<float> at, int clicks = 1, juce::ModifierKeys modifiers = {})
    {
        const auto pressed = modifiers.withFlags (juce::ModifierKeys::leftButtonModifier);
        field->mouseDown (mouseEventOn (*field, at, pressed, 1000, at, 1000, clicks));
        field->mouseUp (mouseEventOn (*field, at, modifiers, 1000, at, 1000, clicks));
        if (clicks > 1)
            field->mouseDoubleClick (mouseEventOn (*field, at, modifiers, 1000, at, 1000, clicks));
    }

    /** The middle of the text range's box, in the field's pixels. */
    juce::Point<float> middleOf (int start, int end) const
    {
        return field->getTextBounds ({ start, end }).getBounds().toFloat().getCentre();
    }

    juce::Component window;
    std::shared_ptr<KilnTextEditor> field = std::make_shared<KilnTextEditor>();
    FocusSink sink;
};

inline const juce::KeyPress
    leftKey (juce::KeyPress::leftKey),
    rightKey (juce::KeyPress::rightKey),
    homeKey (juce::KeyPress::homeKey),
    endKey (juce::KeyPress::endKey),
    backspaceKey (juce::KeyPress::backspaceKey),
    deleteKey (juce::KeyPress::deleteKey),
    returnKey (juce::KeyPress::returnKey),
    escapeKey (juce::KeyPress::escapeKey);

inline juce::KeyPress withMods (const juce::KeyPress& key, int modifiers)
{
    return juce::KeyPress (key.getKeyCode(), juce::ModifierKeys (modifiers), key.getTextCharacter());
}

inline juce::KeyPress ctrl (int keyCode) { return juce::KeyPress (keyCode, juce::ModifierKeys::ctrlModifier, 0); }
inline juce::KeyPress shift (int keyCode) { return juce::KeyPress (keyCode, juce::ModifierKeys::shiftModifier, 0); }
} // namespace swivel_test
