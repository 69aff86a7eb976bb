// The choice control's input on the real parameters: clicks by class, the
// keys (Return, the inverted arrows, digits) with their gestures, and the
// refusal of keys while the menu is open.

#include "ChoiceFixture.h"

#include "support/JuceGuiEnvironment.h"

using namespace swivel_test;

namespace
{
using ChoiceInput = ChoiceFixture;

// Points in the law's own coordinates. Its button spans x from 27 to 229, so 10 lies to the left
// of it, 240 to the right and 128 at its centre.
const juce::Point<float> lawDownArrow { 10.0f, 30.0f };
const juce::Point<float> lawUpArrow { 240.0f, 30.0f };
const juce::Point<float> lawMiddle { 128.0f, 25.0f };
} // namespace

TEST_F (ChoiceInput, ClicksStepByClassWrappingAndEachIsOneMouseGesture)
{
    // Where a click lands matters for the law alone: a two-valued switch toggles from either half,
    // and a mult steps up, from 5 back to 0. The law steps down on its left arrow and up on its
    // right one, wrapping from 0 to 4 and from 4 to 0.
    const struct
    {
        const char* what;
        unsigned index;
        float from;
        juce::Point<float> at;
        float to;
    } cases[] = {
        { "left half of a flip toggles", KilnParam::LevelPanFlip, 0, { 10, 18 }, 1 },
        { "right half of a flip toggles", KilnParam::LevelPanFlip, 0, { 40, 18 }, 1 },
        { "right half back", KilnParam::LevelPanFlip, 1, { 40, 18 }, 0 },
        { "left half of a polarity switch", KilnParam::LeftPolarity, 1, { 20, 25 }, 0 },
        { "a mult cycles up", KilnParam::DelayPanMult, 2, { 20, 18 }, 3 },
        { "a mult wraps from the last", KilnParam::DelayPanMult, 5, { 5, 5 }, 0 },
        { "the law's right arrow wraps past -6.0 dB", KilnParam::LevelPanLaw, 4, lawUpArrow, 0 },
        { "the law's left arrow", KilnParam::LevelPanLaw, 2, lawDownArrow, 1 },
        { "the law's left arrow wraps", KilnParam::LevelPanLaw, 0, lawDownArrow, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& control = addChoice (c.index, c.from);
        clickAt (control, c.at);
        EXPECT_EQ (plainOf (c.index), c.to);
        // One begin per round is enough to expect, because addChoice empties the host's record
        // after setting the start value.
        EXPECT_EQ (host.begins[static_cast<int> (c.index)], 1);
        EXPECT_EQ (host.ends[static_cast<int> (c.index)], 1);
        EXPECT_EQ (openGestures (c.index, mouse), 0);
        // Stepping must not also open the menu, which belongs to the law's middle.
        EXPECT_TRUE (menus.empty());
        editor.deleteAllChildren();
    }
}

TEST_F (ChoiceInput, AClickInTheLawsMiddleOpensTheMenuAndKeysAreRefusedWhileItIsOpen)
{
    auto& law = addChoice (KilnParam::LevelPanLaw, 2);
    std::vector<bool> shown;
    law.menuShown.connect (&listener, [&shown] (bool open) { shown.push_back (open); });
    law.grabKeyboardFocus();

    clickAt (law, lawMiddle);
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 2.0f);
    // Opening the menu changes no value, so the host must not see a gesture yet.
    EXPECT_EQ (host.begins[KilnParam::LevelPanLaw], 0);
    EXPECT_TRUE (law.menuOpen);
    EXPECT_EQ (shown, std::vector<bool> { true });
    // Item ids are the value plus one, so value 2 is preselected as item 3.
    EXPECT_EQ (menus[0].options.getInitiallySelectedItemId(), 3);
    // The button's width, which keeps the menu from being narrower than the button it belongs to.
    EXPECT_EQ (menus[0].options.getMinimumWidth(), 202);
    EXPECT_EQ (menus[0].options.getTargetScreenArea(), law.menuAnchor.getScreenBounds());
    EXPECT_EQ (law.menuAnchor.getBounds(), juce::Rectangle<int> (27, 6, 202, 38)) << "the button grown by 6 above and below, truncated";

    // A false result means the key wasn't used. With the menu closed, Down would go to 3 and the
    // digit 1 to value 0, so the unchanged 2 below shows that neither got through.
    EXPECT_FALSE (press (law, juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_FALSE (type (law, '1'));
    EXPECT_FALSE (press (law, juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (menus.size(), 1u) << "a second Return opens no second menu";
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 2.0f);
}

TEST_F (ChoiceInput, ReturnTogglesATwoValuedSwitchInOneKeyboardGestureAndOpensTheLawsMenu)
{
    auto& polarity = addChoice (KilnParam::RightPolarity, 0);
    polarity.grabKeyboardFocus();
    // The value changes when the key goes down, but the gesture stays open until the release. The
    // host therefore sees a single begin and end for the whole key press.
    EXPECT_TRUE (press (polarity, juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (plainOf (KilnParam::RightPolarity), 1.0f);
    EXPECT_EQ (openGestures (KilnParam::RightPolarity, keyboard), 1) << "open until the key goes up";
    release (polarity, { juce::KeyPress::returnKey });
    EXPECT_EQ (openGestures (KilnParam::RightPolarity, keyboard), 0);
    EXPECT_EQ (host.begins[KilnParam::RightPolarity], 1);
    EXPECT_EQ (host.ends[KilnParam::RightPolarity], 1);
    EXPECT_TRUE (menus.empty());

    // The law has more than two values, so Return shows the list instead of toggling. Adding this
    // control also clears the events that the switch left in the host's record.
    auto& law = addChoice (KilnParam::LevelPanLaw, 2);
    law.grabKeyboardFocus();
    EXPECT_TRUE (press (law, juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (menus.size(), 1u);
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 2.0f);
    release (law, { juce::KeyPress::returnKey });
    // Checked after the release as well, since a key press that just opens a menu must leave no
    // gesture behind.
    EXPECT_EQ (host.begins[KilnParam::LevelPanLaw], 0);
}

TEST_F (ChoiceInput, UpAndLeftGoToThePreviousItemDownAndRightToTheNext)
{
    const struct
    {
        int key;
        float to;
    } cases[] = { { juce::KeyPress::upKey, 1 }, { juce::KeyPress::leftKey, 1 }, { juce::KeyPress::downKey, 3 }, { juce::KeyPress::rightKey, 3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        auto& law = addChoice (KilnParam::LevelPanLaw, 2);
        law.grabKeyboardFocus();
        EXPECT_TRUE (press (law, juce::KeyPress (c.key)));
        EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), c.to);
        // The arrow key's gesture is closed by its release, so the open count is read after it.
        release (law, { c.key });
        EXPECT_EQ (openGestures (KilnParam::LevelPanLaw, keyboard), 0);
        EXPECT_EQ (host.begins[KilnParam::LevelPanLaw], 1);
        editor.deleteAllChildren();
        forgetHostEvents();
    }
}

TEST_F (ChoiceInput, ADigitSelectsItsPositionAtOnceAndARefusedValueGivesWayToTheNearestEnabled)
{
    const struct
    {
        unsigned index;
        juce::juce_wchar digit;
        // A digit is a position counted from 1, so '2' selects value 1 and '6' value 5, while '0'
        // is taken as the first item. On the law '5' asks for value 4; 4 and 3 are both refused
        // below, which leaves 2 as the nearest.
        float to;
    } cases[] = { { KilnParam::DelayPanMult, '2', 1 }, { KilnParam::DelayPanMult, '1', 0 }, { KilnParam::DelayPanMult, '0', 0 }, { KilnParam::DelayPanMult, '6', 5 }, { KilnParam::LevelPanLaw, '5', 2 } };
    // Set once for all the cases. The exclusions belong to the law's parameter, so the mult cases
    // aren't affected.
    parameter (KilnParam::LevelPanLaw).addExcludedValue (3);
    parameter (KilnParam::LevelPanLaw).addExcludedValue (4);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::charToString (c.digit));
        auto& control = addChoice (c.index, 3);
        control.grabKeyboardFocus();
        EXPECT_TRUE (type (control, c.digit));
        EXPECT_EQ (plainOf (c.index), c.to) << "applied without Return or a pause";
        EXPECT_EQ (host.begins[static_cast<int> (c.index)], 1);
        // Read before the key is released: a digit's gesture is complete at once, unlike that of
        // Return on a switch.
        EXPECT_EQ (openGestures (c.index, keyboard), 0);
        // Lets go of the digit before the control is deleted, so that no held key carries over
        // into the next round.
        releaseAll (control);
        editor.deleteAllChildren();
        forgetHostEvents();
    }
}

TEST_F (ChoiceInput, TheTooltipNamesTheValueWhileThePointerIsOverTheButton)
{
    auto& polarity = addChoice (KilnParam::LeftPolarity, 1);
    EXPECT_EQ (polarity.getStoredTooltip(), "Left Polarity");
    // The stored text follows the mouse events directly; no tick is needed between the move and
    // the check.
    polarity.mouseMove (Pointer { polarity }.at ({ 60, 25 }, clock.wallMs));
    EXPECT_EQ (polarity.getStoredTooltip(), "Left Polarity: Inverted");
    polarity.mouseExit (Pointer { polarity }.at ({ 200, 25 }, clock.wallMs));
    EXPECT_EQ (polarity.getStoredTooltip(), "Left Polarity");

    auto& law = addChoice (KilnParam::LevelPanLaw, 2);
    law.mouseMove (Pointer { law }.at (lawUpArrow, clock.wallMs));
    EXPECT_EQ (law.hoveredArrow(), KilnIndexedControl::upArrow);
    law.mouseMove (Pointer { law }.at (lawDownArrow, clock.wallMs));
    EXPECT_EQ (law.hoveredArrow(), KilnIndexedControl::downArrow);
    // The position handed over is still on the left arrow, so it is the exit itself that clears
    // the hover, not where the pointer was last seen.
    law.mouseExit (Pointer { law }.at (lawDownArrow, clock.wallMs));
    EXPECT_EQ (law.hoveredArrow(), KilnIndexedControl::noArrow);
}
