// The choice control's menu: built and walked (ids, ticks, enabled and left
// out values, drawn versus text items), its results at controlled times, the
// open and close signal, a result for a deleted control, and a menu shown
// again for a value that changed while it was open.

#include "ChoiceFixture.h"

#include "gui/controls/base/KilnValueLabels.h"
#include "gui/foundation/drawing/KilnSharedDrawing.h"
#include "support/JuceGuiEnvironment.h"

#include <chrono>

using namespace swivel_test;
using namespace std::chrono_literals;

namespace
{
// Since menus are recorded and not opened, the tests play the user's answer by calling
// choiceMenuFinished themselves with an item id, the control and the number of the menu that
// answers.
class ChoiceMenu : public ChoiceFixture
{
protected:
    /** The law at `plain`, with its menu opened by a click at the clock's time. */
    KilnIndexedControl& openLawMenu (float plain)
    {
        // The click lands between the two arrows, where the law opens its menu instead of
        // stepping. The signal is connected first so that the opening itself is recorded too.
        auto& law = addChoice (KilnParam::LevelPanLaw, plain);
        law.menuShown.connect (&listener, [this] (bool open) { shown.push_back (open); });
        clickAt (law, { 128.0f, 25.0f });
        // Leaves the host's record empty, so the counts in a test come from the menu's result
        // alone.
        forgetHostEvents();
        return law;
    }

    // What menuShown reported, in order: true for an opening, false for the close.
    std::vector<bool> shown;
};

/** The table with the law's value 1 left out of its list and its popup labels switched. */
KilnParameterTable::Records lawTable (bool popupLabels)
{
    auto table = KilnParameterTable::records();
    auto& law = table[KilnParam::LevelPanLaw];
    // One flag per value, indexed by the value itself, so the second entry drops value 1.
    law.excludedValues = { false, true, false, false, false };
    law.showsPopupLabels = popupLabels;
    return table;
}
} // namespace

TEST_F (ChoiceMenu, ListsEveryValueNotLeftOutTickingTheCurrentAndGreyingRefusedOnes)
{
    // A value excluded on the parameter stays in the list but is greyed, while one excluded in the
    // table isn't listed at all. The test uses both to tell them apart.
    parameter (KilnParam::LevelPanLaw).addExcludedValue (3);
    for (const bool popupLabels : { true, false })
    {
        SCOPED_TRACE (popupLabels ? "drawn labels" : "value texts");
        // Declared inside the loop so that it outlives the control built from it, which is deleted
        // at the end of the round.
        const auto table = lawTable (popupLabels);
        auto& law = addChoice (KilnParam::LevelPanLaw, 2, table);
        const auto items = itemsOf (law.buildChoiceMenu());

        const struct
        {
            // An id is the value plus one, because 0 is what a menu returns when nothing was
            // chosen. Leaving out value 1 makes a gap at id 2; the later items keep their ids.
            int id;
            const char* text;
            bool ticked, enabled;
        } expected[] = { { 1, "Stereo Balancer", false, true }, { 3, "-3.0 dB", true, true }, { 4, "-4.5 dB", false, false }, { 5, "-6.0 dB", false, true } };
        ASSERT_EQ (items.size(), std::size (expected));
        for (size_t i = 0; i < items.size(); ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (items[i].itemID, expected[i].id);
            EXPECT_EQ (items[i].isTicked, expected[i].ticked);
            EXPECT_EQ (items[i].isEnabled, expected[i].enabled);
            // With popup labels the item is a component that draws itself, so the text is compared
            // just for the plain items.
            EXPECT_EQ (items[i].customComponent != nullptr, popupLabels);
            if (! popupLabels)
            {
                EXPECT_EQ (items[i].text, expected[i].text);
            }
        }
        editor.deleteAllChildren();
    }
}

TEST_F (ChoiceMenu, AChoiceSetsTheValueInsideOneMouseGestureAndTheSignalClosesOnce)
{
    auto& law = openLawMenu (2);
    // Id 5 stands for value 4, the last of the law's list.
    law.choiceMenuFinished (5, &law, law.lastMenuNumber());
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 4.0f);
    EXPECT_EQ (host.begins[KilnParam::LevelPanLaw], 1);
    EXPECT_EQ (host.ends[KilnParam::LevelPanLaw], 1);
    EXPECT_EQ (shown, (std::vector<bool> { true, false }));
    EXPECT_FALSE (law.menuOpen);
    EXPECT_EQ (law.openMenuCount(), 0);
}

TEST_F (ChoiceMenu, ADismissalSoonAfterTheOpeningPressResetsToTheDefaultInSingleClickModeOnly)
{
    const struct
    {
        const char* what;
        std::chrono::milliseconds after;
        int focusMode;
        float expected;
    } cases[] = { { "a second click", 200ms, 0, 2 }, { "at the window's end", 499ms, 0, 2 }, { "too late", 500ms, 0, 4 }, { "double-click focus mode", 200ms, 1, 4 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& law = openLawMenu (4);
        // Stored after the menu has opened, so it is the mode at the time of the result that
        // counts.
        law.keyboardFocusMode.store (c.focusMode);
        clock.advance (c.after);
        // Id 0 is a dismissal without a choice. The control has to tell a second click from a
        // plain cancel by the time since the opening press.
        law.choiceMenuFinished (0, &law, law.lastMenuNumber());
        EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), c.expected);
        const bool reset = c.expected != 4.0f;
        EXPECT_EQ (host.begins[KilnParam::LevelPanLaw], reset ? 1 : 0);
        EXPECT_EQ (shown, (std::vector<bool> { true, false }));
        editor.deleteAllChildren();
        shown.clear();
    }
}

TEST_F (ChoiceMenu, AResultForADeletedControlIsIgnored)
{
    auto& law = openLawMenu (1);
    const auto number = law.lastMenuNumber();
    juce::Component::SafePointer<KilnIndexedControl> gone (&law);
    editor.deleteAllChildren();
    // Called on the class, as there is no object left; the SafePointer turned null when the
    // control was deleted. Id 5 would have set 4, so a value still at 1 shows that nothing was
    // applied.
    KilnIndexedControl::choiceMenuFinished (5, gone, number);
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 1.0f);
    EXPECT_EQ (host.begins[KilnParam::LevelPanLaw], 0);
}

TEST_F (ChoiceMenu, AValueChangedWhileTheMenuIsOpenShowsItAgainWithoutTakingTheDismissalAsADoubleClick)
{
    auto& law = openLawMenu (2);
    const auto first = law.lastMenuNumber();

    // Automation moves the law while its menu is open; the editor's tick shows it.
    parameter (KilnParam::LevelPanLaw).setValue (parameterToNormalised (KilnParam::LevelPanLaw, 0.0f));
    // Setting the parameter shows nothing by itself; the tick notices the new value and asks for a
    // second menu.
    tick (law);
    ASSERT_EQ (menus.size(), 2u);
    // The replaced menu hasn't reported back yet, so both count as open.
    EXPECT_EQ (law.openMenuCount(), 2);
    EXPECT_TRUE (itemsOf (menus[1].menu)[0].isTicked) << "the new menu shows the new value";

    // The replaced menu is dismissed inside the double-click window.
    clock.advance (100ms);
    // Carries the first menu's number, which is no longer the latest. At 100 ms this would
    // otherwise pass for a double click and put the default 2 over the automated 0.
    law.choiceMenuFinished (0, &law, first);
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 0.0f) << "the new value is kept";
    EXPECT_EQ (host.begins[KilnParam::LevelPanLaw], 0) << "no user change is reported";
    EXPECT_TRUE (law.menuOpen);
    EXPECT_EQ (shown, (std::vector<bool> { true, true })) << "each menu tells it opened; the control stays open";

    // A real second click then dismisses the shown menu: a double click.
    clock.advance (100ms);
    // Now the number is the latest one and 200 ms have passed since the opening click, so the
    // reset to 2 applies and the close is signalled.
    law.choiceMenuFinished (0, &law, law.lastMenuNumber());
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 2.0f);
    EXPECT_EQ (host.begins[KilnParam::LevelPanLaw], 1);
    EXPECT_EQ (shown, (std::vector<bool> { true, true, false }));
}

TEST (ChoiceLabels, ALanguageWithoutALabelShowsTheEnglishOneAndAParameterWithoutLabelsNone)
{
    auto drawing = getSharedDrawing();
    ASSERT_NE (drawing, nullptr);
    const auto english = loadValueLabelElements (*drawing, KilnParam::LevelPanLaw, 1, 0, false);
    ASSERT_FALSE (english.empty());
    const auto zxx = loadValueLabelElements (*drawing, KilnParam::LevelPanLaw, 1, 10, false);
    ASSERT_EQ (zxx.elements.size(), english.elements.size());
    // Equal bounds stand for the same drawing: language 10 has fallen back to the label of
    // language 0.
    EXPECT_EQ (zxx.elements[0].getBounds(), english.elements[0].getBounds());
    EXPECT_TRUE (loadValueLabelElements (*drawing, KilnParam::MasterPan, 0, 0, false).empty());
    // Values beyond either end of the list, 9 and -1, give an empty label instead of failing.
    EXPECT_TRUE (loadValueLabelElements (*drawing, KilnParam::LevelPanLaw, 9, 0, false).empty());
    EXPECT_TRUE (loadValueLabelElements (*drawing, KilnParam::LevelPanLaw, -1, 0, true).empty());
}
