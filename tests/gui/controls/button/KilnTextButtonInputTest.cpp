// The text button's clicks and keys on the message thread: one table of
// every click and key against cycle-on-click and the number of states, with
// keys delivered through a window's peer to a button between two siblings;
// mouse interception per state and after re-enabling; the keyboard focus a
// click leaves; the tooltip shown on hover and withdrawn by a press.

#include "support/JuceGuiEnvironment.h"

#include "gui/controls/button/KilnTextButton.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"

#include <string>
#include <vector>

namespace
{
using juce::ModifierKeys;

/** A sibling that takes the keyboard focus. */
struct FocusableSibling : public juce::Component
{
    FocusableSibling() { setWantsKeyboardFocus (true); }
};

/** A window holding [before] [button] [after], recording what the button
    emits and what reaches the window through the button. */
struct ButtonRow : public juce::Component
{
    ButtonRow (unsigned numStates, bool cycles) : button (7, numStates)
    {
        // The children lie from left to right in the order before, button, after, so Tab from the
        // button should reach the last and Shift+Tab the first.
        setBounds (60, 60, 200, 40);
        before.setBounds (0, 0, 40, 40);
        button.setBounds (50, 0, 40, 40);
        after.setBounds (100, 0, 40, 40);
        for (auto* child : std::initializer_list<juce::Component*> { &before, &button, &after })
            addAndMakeVisible (child);
        button.setWantsKeyboardFocus (true);
        button.setCycleOnClick (cycles);
        // The handlers only record. A test can therefore check the number of signals and their
        // arguments, here the state and the kind word 7.
        button.clicked.connect ([this] (unsigned state, unsigned kind) { clicks.push_back ({ state, kind }); });
        button.altClicked.connect ([this] (unsigned kind) { alts.push_back (kind); });
        button.commandClicked.connect ([this] (unsigned kind) { commands.push_back (kind); });
        // Puts the row on the desktop with a peer of its own. Without one the children could not
        // take the keyboard focus, and press() would have nothing to send keys through.
        addToDesktop (0);
        setVisible (true);
    }

    // The destructor body runs before the members are destroyed, so the window is gone while the
    // children are still alive.
    ~ButtonRow() override { removeFromDesktop(); }

    // click() calls the button's mouseDown directly, so this count rises only when the button
    // itself passes the press on.
    void mouseDown (const juce::MouseEvent&) override { ++parentMouseDowns; }

    // The key goes through the peer to whichever component has the focus. The focus is therefore
    // taken first and pending messages are pumped before the key is sent.
    void press (const juce::KeyPress& key)
    {
        button.grabKeyboardFocus();
        swivel_test::pumpPending();
        getPeer()->handleKeyPress (key);
    }

    // Sends a press without a release, so every effect the tests see comes from mouseDown alone.
    void click (ModifierKeys modifiers) { button.mouseDown (swivel_test::mouseEventOn (button, { 5, 5 }, modifiers, 1000, { 5, 5 }, 1000)); }

    FocusableSibling before, after;
    KilnTextButton button;
    std::vector<std::pair<unsigned, unsigned>> clicks;
    std::vector<unsigned> alts, commands;
    int parentMouseDowns = 0;
};

constexpr int left = ModifierKeys::leftButtonModifier;

enum class Focus
{
    button,
    before,
    after
};

// One row of the table: an action and what it must cause for any number of states and either cycle
// setting. The new state is not listed, because the test works it out from clicks, the cycle
// setting and the state count.
struct InputCase
{
    std::string name;
    std::function<void (ButtonRow&)> act;
    bool clicks; ///< emits `clicked` as a plain click does
    bool alt, command, reachesParent;
    // Only before and after lead to a focus check; Focus::button stands for no check.
    Focus focus; ///< where the keyboard focus is afterwards (keys only)
};

const std::vector<InputCase>& inputCases()
{
    // Ctrl and Alt each divert the click to a signal of their own, yet held together they count as
    // a plain click. Backquote moves the focus backwards, as Shift+Tab does. JUCE's
    // commandModifier is Ctrl on Windows and Linux and Command on macOS.
    static const std::vector<InputCase> cases {
        { "plain", [] (ButtonRow& r) { r.click (left); }, true, false, false, false, Focus::button },
        { "shift", [] (ButtonRow& r) { r.click (left | ModifierKeys::shiftModifier); }, true, false, false, false, Focus::button },
        { "ctrl", [] (ButtonRow& r) { r.click (left | ModifierKeys::commandModifier); }, false, false, true, false, Focus::button },
        { "alt", [] (ButtonRow& r) { r.click (left | ModifierKeys::altModifier); }, false, true, false, false, Focus::button },
        { "ctrl+alt", [] (ButtonRow& r) { r.click (left | ModifierKeys::commandModifier | ModifierKeys::altModifier); }, true, false, false, false, Focus::button },
        { "right", [] (ButtonRow& r) { r.click (ModifierKeys::rightButtonModifier); }, false, false, false, true, Focus::button },
        { "return", [] (ButtonRow& r) { r.press (juce::KeyPress (juce::KeyPress::returnKey)); }, true, false, false, false, Focus::button },
        { "tab", [] (ButtonRow& r) { r.press (juce::KeyPress (juce::KeyPress::tabKey)); }, false, false, false, false, Focus::after },
        { "shift+tab", [] (ButtonRow& r) { r.press (juce::KeyPress (juce::KeyPress::tabKey, ModifierKeys::shiftModifier, 0)); }, false, false, false, false, Focus::before },
        { "backquote", [] (ButtonRow& r) { r.press (juce::KeyPress ('`', {}, '`')); }, false, false, false, false, Focus::before },
    };
    return cases;
}
} // namespace

TEST (TextButtonInput, EveryClickAndKeyAgainstCycleOnClickAndTheNumberOfStates)
{
    // Three state counts, two cycle settings and ten inputs make 60 runs, each with a new row, so
    // no focus, state or recorded signal carries over.
    for (const unsigned states : { 0u, 1u, 2u })
        for (const bool cycles : { true, false })
            for (const auto& input : inputCases())
            {
                SCOPED_TRACE (input.name + ", " + std::to_string (states) + " states, cycle " + (cycles ? "on" : "off"));
                ButtonRow row (states, cycles);
                auto& change = row.button.getPainter().animations[KilnTextButton::Painter::changeAnimation];
                row.button.needsRedraw (false); // the construction's first-frame suppression ends
                // Finishes the construction's change animation without painting. It must be idle
                // before the input, or the checks below could not tell that the input started it.
                row.button.getPainter().advanceAnimations();
                ASSERT_FALSE (change.active.load());

                input.act (row);

                const bool twoStates = states == 2;
                // The state moves only when a click, cycling and two states come together. With no
                // states or one, a click is still reported, but with state 0.
                const unsigned expectedState = input.clicks && cycles && twoStates ? 1u : 0u;
                EXPECT_EQ (row.button.getState(), expectedState);
                if (input.clicks)
                {
                    ASSERT_EQ (row.clicks.size(), 1u);
                    EXPECT_EQ (row.clicks[0], (std::pair<unsigned, unsigned> { expectedState, 7u })) << "the new state and the kind word";
                    // Holds for each click, even when the state stays the same, as with a single
                    // state or with cycling off.
                    EXPECT_TRUE (change.active.load() && change.progress.load() == 0.0f) << "the change animation runs";
                }
                else
                {
                    EXPECT_TRUE (row.clicks.empty());
                    // Modified clicks and focus keys must leave the change animation alone.
                    EXPECT_FALSE (change.active.load());
                }
                EXPECT_EQ (row.alts, input.alt ? std::vector<unsigned> { 7 } : std::vector<unsigned> {});
                EXPECT_EQ (row.commands, input.command ? std::vector<unsigned> { 7 } : std::vector<unsigned> {});
                EXPECT_EQ (row.parentMouseDowns, input.reachesParent ? 1 : 0);

                if (input.focus == Focus::after)
                {
                    EXPECT_TRUE (row.after.hasKeyboardFocus (false));
                }
                else if (input.focus == Focus::before)
                {
                    EXPECT_TRUE (row.before.hasKeyboardFocus (false));
                }
            }
}

TEST (TextButtonInput, PlainClicksAlternateTwoStatesAndOtherKeysAreNotTaken)
{
    ButtonRow row (2, true);
    for (int i = 0; i < 3; ++i)
        row.click (left);
    // The state wraps from 1 back to 0, and each signal carries the state after the click.
    EXPECT_EQ (row.clicks, (std::vector<std::pair<unsigned, unsigned>> { { 1, 7 }, { 0, 7 }, { 1, 7 } }));

    // The return value matters here: false tells JUCE that the key was not used, so it can be
    // offered to other components.
    EXPECT_FALSE (row.button.keyPressed (juce::KeyPress ('a', {}, 'a')));
    row.button.setEnabled (false);
    EXPECT_FALSE (row.button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))) << "a disabled button takes no Return";
    // Still the three clicks from above, so neither key emitted anything.
    EXPECT_EQ (row.clicks.size(), 3u);
}

TEST (TextButtonInput, ClicksAreIgnoredInStateZeroOnlyAlsoAfterReEnabling)
{
    KilnTextButton button (1, 2);
    bool self = false, children = false;
    // Fetches both flags anew on every call and is true only when the button and its children both
    // take clicks. A false result does not say which of the two is off.
    const auto intercepts = [&] {
        button.getInterceptsMouseClicks (self, children);
        return self && children;
    };

    button.ignoreClicksInStateZero();
    // The second call shows that asking twice does not switch the setting back.
    button.ignoreClicksInStateZero();
    EXPECT_FALSE (intercepts()) << "state 0 ignores the mouse";
    button.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (children);

    button.setState (1, KilnTextButton::Animation::none);
    EXPECT_TRUE (intercepts()) << "state 1 takes it";
    button.setState (0, KilnTextButton::Animation::none);
    EXPECT_FALSE (intercepts());

    // Enabling again must not simply turn the mouse back on: it has to go by the current state,
    // still ignoring in state 0 and taking clicks in state 1.
    button.setEnabled (false);
    EXPECT_FALSE (intercepts());
    button.setEnabled (true);
    EXPECT_FALSE (intercepts()) << "re-enabled in state 0: still ignoring";
    button.setState (1, KilnTextButton::Animation::none);
    button.setEnabled (false);
    EXPECT_FALSE (intercepts()) << "disabled: nothing";
    button.setEnabled (true);
    EXPECT_TRUE (intercepts()) << "re-enabled in state 1: taking";
}

TEST (TextButtonInput, APressLeavesTheKeyboardFocusToNobodyOutsideAnEditorAndWithdrawsTheTooltip)
{
    ButtonRow row (1, true);
    // The button cannot take the focus itself, so when the sibling loses it after the press, the
    // press has dropped it rather than moved it to the button.
    row.button.setWantsKeyboardFocus (false);
    row.button.setTooltip ("Undo");
    row.after.grabKeyboardFocus();
    swivel_test::pumpPending();
    ASSERT_TRUE (row.after.hasKeyboardFocus (false));

    row.button.mouseEnter (swivel_test::pointerEntering (row.button));
    EXPECT_TRUE (row.button.hovered);
    EXPECT_EQ (row.button.getTooltip(), "Undo");
    row.button.setTooltip ("Undo 2");
    EXPECT_EQ (row.button.getTooltip(), "Undo 2") << "a shown tooltip is replaced at once";

    // The press also ends the hover, so the tooltip goes without a mouseExit.
    row.click (left);
    EXPECT_FALSE (row.after.hasKeyboardFocus (false)) << "the focus is dropped";
    EXPECT_FALSE (row.button.hovered);
    EXPECT_EQ (row.button.getTooltip(), "");

    row.button.setShowsTooltip (false);
    // The press cleared the hover, so the pointer has to enter again before the switched-off
    // tooltip can be tested.
    row.button.mouseEnter (swivel_test::pointerEntering (row.button));
    EXPECT_EQ (row.button.getTooltip(), "") << "tooltips switched off";
}
