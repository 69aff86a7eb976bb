// The editor's menus built as values, without a window: the identifiers'
// pairing, the language, preferences, MIDI-learn and right-click menus from
// given inputs, the clipboard's paste rule and the MIDI map's hand-over to
// a ring that may refuse it.

#include "gui/editor/menus/KilnContextMenu.h"
#include "gui/editor/menus/KilnMenuItemIds.h"
#include "gui/editor/menus/KilnMidiLearnMenu.h"
#include "gui/editor/controls/KilnMidiMapHandOver.h"
#include "gui/editor/menus/KilnSettingsMenus.h"

#include "support/MenuIdentifierCheck.h"
#include "support/MenuModel.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

namespace
{
using Action = ContextMenuAction;
using swivel_test::menuTexts;
using swivel_test::subMenuTitled;
namespace Prefs = juce::KilnUserPrefs;
namespace Ids = KilnMenuItemIds;

using swivel_test::expectEveryIdentifierDecodes;
const auto& knownActions = swivel_test::editorMenuActions();

/** One field of every top-level item but the separators, in order. */
template <typename Field>
std::vector<Field> itemFields (const juce::PopupMenu& menu, Field juce::PopupMenu::Item::*field)
{
    // Separators are skipped here but appear as "-" in menuTexts, so the same position can mean
    // different items in the two lists once a menu has a separator.
    std::vector<Field> fields;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSeparator)
            fields.push_back (it.getItem().*field);
    return fields;
}

// Section headers and submenu holders are included, with whatever identifier the menu gave them.
std::vector<int> itemIds (const juce::PopupMenu& menu) { return itemFields (menu, &juce::PopupMenu::Item::itemID); }
std::vector<bool> ticks (const juce::PopupMenu& menu) { return itemFields (menu, &juce::PopupMenu::Item::isTicked); }

//==============================================================================
TEST (MenuItemIds, EveryActionAndArgumentRoundTripsAndTheItemsNumbersAreThePairing)
{
    // Argument 0 is part of the range because most plain commands are encoded without an argument
    // of their own; ASSERT stops at the first pair that fails to come back.
    for (const auto action : knownActions)
        for (int32_t argument = 0; argument <= 12; ++argument)
        {
            const auto id = Ids::encode (action, argument);
            ASSERT_EQ (Ids::decode (id), (Ids::Decoded { action, argument })) << action << "/" << argument;
        }
    // The numbers fit s * (s + 1) / 2 + argument, with s = action + argument. SetLanguage with 6
    // has s = 29, so 435 + 6 = 441, while ToggleMidiLearn with no argument has the same s and
    // gives 435. Changing an action's number therefore changes its item identifiers, and these
    // literals catch it.
    const std::pair<int32_t, int32_t> numbered[] { { Ids::encode (Action::PasteFromClipboard), 3 },
                                                   { Ids::encode (Action::ShowInManual), 45 },
                                                   { Ids::encode (Action::ToggleLock), 300 },
                                                   { Ids::encode (Action::ReadManual), 378 },
                                                   { Ids::encode (Action::SetLanguage, 6), 441 },
                                                   { Ids::encode (Action::SetColourScheme, 2), 380 },
                                                   { Ids::encode (Action::Scale200), 253 },
                                                   { Ids::encode (Action::ToggleMidiLearn), 435 } };
    for (const auto& [encoded, expected] : numbered)
        EXPECT_EQ (encoded, expected);
}

TEST (MenuItemIds, DismissalsHeadersAndNumbersOfNoActionDecodeToNothing)
{
    // JUCE reports 0 for a menu closed without a choice, and the headers built here carry -1, so
    // neither may decode to an action. The numbers 2 and 5 are valid pairs whose action part is 0,
    // which is refused as well.
    for (const int32_t id : { 0, -1, INT_MIN, 2 /* action 0, argument 1 */, 5 /* action 0, argument 2 */ })
        EXPECT_FALSE (Ids::decode (id).has_value()) << id;
    // The top of the range must survive both ways without overflow. By the pairing above, s is
    // 65535 and the argument 2147483647 - 2147450880 = 32767, which leaves 32768 as the action.
    // The product 65535 * 65536 does not fit a signed 32-bit integer, so the arithmetic needs a
    // wider or unsigned type before halving.
    const auto largest = Ids::decode (INT_MAX);
    ASSERT_TRUE (largest.has_value());
    EXPECT_EQ (Ids::encode (largest->action, largest->argument), INT_MAX);
}

//==============================================================================
TEST (SettingsMenus, TheLanguageMenuListsTheOfferedLanguagesByTheirOwnNamesTickingTheOneShown)
{
    // The second argument is the language shown, given by number. Language 6 stands second in the
    // list, so the second entry is ticked and carries the identifier for argument 6, not for
    // position 1. The entries keep the order of the list passed in.
    const auto menu = KilnSettingsMenus::buildLanguageMenu ({ 0, 6, 3, 4, 5, 7, 1, 2, 8, 9 }, 6);
    EXPECT_EQ (menuTexts (menu), (std::vector<std::string> { "English", "Español", "Português", "Français", "Italiano",
                                                             "العَرَبِيَّة", "한국어", "日本語", "简体中文",
                                                             "繁體中文" }));
    EXPECT_EQ (itemIds (menu)[1], 441);
    EXPECT_EQ (ticks (menu), (std::vector<bool> { false, true, false, false, false, false, false, false, false, false }));
    EXPECT_EQ (expectEveryIdentifierDecodes (menu), 10);
    // Numbers outside the named languages, above or below, give an empty name rather than reading
    // past a table.
    EXPECT_EQ (KilnSettingsMenus::nativeLanguageName (13), "");
    EXPECT_EQ (KilnSettingsMenus::nativeLanguageName (-1), "");
}

// Google Test builds a new fixture for each test, so a preference object changed by one test is
// not the one the next test uses.
class PreferencesMenu : public ::testing::Test
{
protected:
    // Declared ahead of the registry on purpose of order: members are constructed top to bottom
    // and destroyed in reverse, so the temporary home is in place before the registry is built and
    // outlasts it.
    TempConfigHome configHome;
    Prefs::PrefRegistry preferences;
};

TEST_F (PreferencesMenu, ReadsInNaturalOrderWithTheRegistrysTextsAndEveryIdentifierDecodes)
{
    const auto menu = KilnSettingsMenus::buildPreferencesMenu (preferences, 1, KilnSettingsMenus::DarkModeChoice::threeWay);
    EXPECT_EQ (menuTexts (menu), (std::vector<std::string> { "Advanced Pane", "Control Granularity", "Dark Mode",
                                                             "Enable Hover Markers", "Enable Metering",
                                                             "Enable Scroll Input", "Enable Tooltips",
                                                             "GPU Acceleration", "Keyboard Focus", "Window Size" }));
    // The count reaches into the submenus: 2 + 2 + 3 + 2 + 2 + 5 choices in the six submenus and 4
    // single switches make 20.
    EXPECT_EQ (expectEveryIdentifierDecodes (menu), 20);
    // A pair of choices shares one action and differs in its argument: 66 is action 11 with
    // argument 0, and 79 is 78 + 1, the same action with argument 1.
    EXPECT_EQ (itemIds (*subMenuTitled (menu, "Advanced Pane")), (std::vector<int> { 66, 79 }));
    EXPECT_EQ (menuTexts (*subMenuTitled (menu, "Advanced Pane")),
               (std::vector<std::string> { "Closed in New Instances", "Open in New Instances" }));
    EXPECT_EQ (itemIds (*subMenuTitled (menu, "Control Granularity")), (std::vector<int> { 136, 154 }));
    EXPECT_EQ (itemIds (*subMenuTitled (menu, "Keyboard Focus")), (std::vector<int> { 78, 92 }));
    EXPECT_EQ (itemIds (*subMenuTitled (menu, "Dark Mode")), (std::vector<int> { 325, 352, 380 }));
    EXPECT_EQ (ticks (*subMenuTitled (menu, "Dark Mode")), (std::vector<bool> { false, false, true })) << "Auto by default";
    // The sizes differ from the other submenus: 171, 190, 210, 231 and 253 are five consecutive
    // actions, 18 to 22, with argument 0 for each.
    EXPECT_EQ (itemIds (*subMenuTitled (menu, "Window Size")), (std::vector<int> { 171, 190, 210, 231, 253 }));
    EXPECT_EQ (ticks (*subMenuTitled (menu, "Window Size")), (std::vector<bool> { false, true, false, false, false }));
    const auto* metering = swivel_test::itemTexted (menu, "Enable Metering");
    ASSERT_NE (metering, nullptr);
    // Neighbouring identifiers need not be related: 91 is action 13 with argument 0, whereas 92 in
    // the Keyboard Focus submenu is action 12 with argument 1.
    EXPECT_EQ (metering->itemID, 91);
    EXPECT_TRUE (metering->isTicked);
}

TEST_F (PreferencesMenu, AScaleOfNoOfferedSizeShowsADisabledTickedExtraEntryBelowASeparator)
{
    // 110 matches none of the five offered sizes, so none of them may be ticked and the current
    // value needs an entry of its own.
    preferences.uiScale.setValue (110);
    const auto menu = KilnSettingsMenus::buildPreferencesMenu (preferences, 1, KilnSettingsMenus::DarkModeChoice::threeWay);
    const auto* sizes = subMenuTitled (menu, "Window Size");
    ASSERT_NE (sizes, nullptr);
    const auto texts = menuTexts (*sizes);
    // Five sizes, the separator and the extra entry make seven texts, but ticks leaves the
    // separator out and yields six values.
    ASSERT_EQ (texts.size(), 7u);
    EXPECT_EQ (texts[5], "-");
    EXPECT_EQ (texts[6], preferences.uiScale.getValueText (110));
    EXPECT_EQ (ticks (*sizes), (std::vector<bool> { false, false, false, false, false, true }));
    const auto* extra = swivel_test::itemTexted (*sizes, preferences.uiScale.getValueText (110));
    ASSERT_NE (extra, nullptr);
    // The entry shows a state and cannot be chosen: it is disabled, and -1 decodes to no action.
    // The count below still includes it, 20 + 1.
    EXPECT_EQ (extra->itemID, -1);
    EXPECT_FALSE (extra->isEnabled);
    EXPECT_EQ (expectEveryIdentifierDecodes (menu), 21);
}

TEST_F (PreferencesMenu, TheGPUEntrySaysReopenOnlyWhenThePreferenceDiffersFromWhatTheEditorRuns)
{
    struct Case
    {
        Prefs::GPUAcceleration preference;
        // What the open editor runs with, 1 for enabled and 0 for reduced, as opposed to the
        // stored preference.
        int running;
        std::vector<std::string> texts;
    };
    // The note goes to the preferred entry, and just when the two values disagree: preferring
    // enabled while 0 is running marks "Enabled", and preferring reduced while 1 is running marks
    // "Reduced".
    const Case cases[] { { Prefs::GPUAcceleration::enabled, 1, { "Enabled", "Reduced" } },
                         { Prefs::GPUAcceleration::enabled, 0, { "Enabled (Reopen to Update)", "Reduced" } },
                         { Prefs::GPUAcceleration::reduced, 1, { "Enabled", "Reduced (Reopen to Update)" } },
                         { Prefs::GPUAcceleration::reduced, 0, { "Enabled", "Reduced" } } };
    for (const auto& c : cases)
    {
        preferences.gpuAcceleration.setValue (c.preference);
        const auto menu = KilnSettingsMenus::buildPreferencesMenu (preferences, c.running,
                                                                   KilnSettingsMenus::DarkModeChoice::threeWay);
        const auto* gpu = subMenuTitled (menu, "GPU Acceleration");
        ASSERT_NE (gpu, nullptr);
        EXPECT_EQ (menuTexts (*gpu), c.texts) << int (c.preference) << " running " << c.running;
        // The identifiers stay the same whatever the texts say. 436 is 435 + 1, action 28 with
        // argument 1, and 406 is the same action with argument 0.
        EXPECT_EQ (itemIds (*gpu), (std::vector<int> { 436, 406 }));
    }
}

TEST_F (PreferencesMenu, TheSingleDarkModeItemSwitchesToTheOtherState)
{
    struct Case
    {
        Prefs::DarkMode mode;
        int id;
        bool ticked;
    };
    // The identifier names the state to switch to, while the tick shows the present one. With the
    // mode on, the item is ticked and carries 325, argument 0; with it off, it carries 352,
    // argument 1. Automatic is treated like off here, so choosing the item leads to on.
    for (const auto& c : { Case { Prefs::DarkMode::off, 352, false }, Case { Prefs::DarkMode::on, 325, true },
                           Case { Prefs::DarkMode::automatic, 352, false } })
    {
        preferences.darkMode.setValue (c.mode);
        const auto menu = KilnSettingsMenus::buildPreferencesMenu (preferences, 1, KilnSettingsMenus::DarkModeChoice::single);
        // The single item is sorted under its own title, which still puts it third, after "Control
        // Granularity" and before "Enable Hover Markers".
        EXPECT_EQ (menuTexts (menu)[2], "Enable Dark Mode");
        const auto* item = swivel_test::itemTexted (menu, "Enable Dark Mode");
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (item->itemID, c.id) << int (c.mode);
        EXPECT_EQ (item->isTicked, c.ticked) << int (c.mode);
    }
    EXPECT_EQ (KilnSettingsMenus::darkModeChoiceForThisSystem(), KilnSettingsMenus::DarkModeChoice::threeWay)
        << "JUCE follows the desktop's theme on Linux";
}

TEST (SettingsMenus, SortingIsNaturalCaseInsensitiveAndKeepsSubmenus)
{
    // The entries are added so that a plain character sort would go wrong twice: it puts "Beta"
    // before "alpha", since capitals come first, and "item 10" before "item 9", since '1' is below
    // '9'. The submenu holder must move as a whole with its contents.
    juce::PopupMenu menu, inner;
    inner.addItem (1, "x");
    menu.addItem (2, "item 10");
    menu.addSubMenu ("Beta", inner);
    menu.addItem (3, "item 9");
    menu.addItem (4, "alpha");
    const auto sorted = KilnSettingsMenus::sortedNaturally (menu);
    EXPECT_EQ (menuTexts (sorted), (std::vector<std::string> { "alpha", "Beta", "item 9", "item 10" }));
    ASSERT_NE (subMenuTitled (sorted, "Beta"), nullptr);
    EXPECT_EQ (menuTexts (*subMenuTitled (sorted, "Beta")), (std::vector<std::string> { "x" }));
}

//==============================================================================
using Key = KilnMidiKey;
using Type = KilnMidiMessageType;

// Stands in for the code that removes bindings and keeps one list of keys per call, so a test can
// tell one call with two keys from two calls with one key.
struct ClearRecorder
{
    std::vector<KilnMidiLearnMenu::Keys> calls;
    KilnMidiLearnMenu::ClearAction action()
    {
        // The callback holds a pointer to this recorder, so the recorder must outlive any menu
        // built with it and must not be moved meanwhile. The tests declare it before the menu for
        // that reason.
        return [this] (KilnMidiLearnMenu::Keys keys) { calls.push_back (std::move (keys)); };
    }
};

TEST (MidiLearnMenu, EntriesNameTheKeyAndParameterInKeyOrderAndEachRemovesItsOwnBinding)
{
    struct Case
    {
        KilnMidiMap map;
        std::vector<std::string> entries;
    };
    // The third case lists its bindings as note, controller, pitch bend and expects them reversed,
    // because the order comes from the map's keys and not from insertion. In the last case index
    // 28 has no entry, so the title counts 1 although the map holds 2 bindings.
    const Case cases[] {
        { {}, {} },
        { { { Key { Type::Note, 60 }, 1u } }, { "Note C4: Master Pan" } },
        { { { Key { Type::Note, 61 }, 1u }, { Key { Type::ControlChange, 7 }, 27u }, { Key { Type::PitchBend, -1 }, 0u } },
          { "Pitch Bend: Master On/Off", "CC #7: Postprocess Output Gain", "Note Db4: Master Pan" } },
        { { { Key { Type::ControlChange, 74 }, 28u }, { Key { Type::ControlChange, 75 }, 2u } },
          { "CC #75: Level Pan On/Off" } }, // an index without a descriptor is left out
    };
    for (const auto& c : cases)
    {
        ClearRecorder recorder;
        const auto menu = KilnMidiLearnMenu::build (c.map, false, recorder.action());
        const auto top = menuTexts (menu);
        const auto title = "Mapped (" + std::to_string (c.entries.size()) + ") ";
        // "Clear All" depends on the map being non-empty, not on the number of entries shown. The
        // title ends in a space, which the lookup of the submenu below must match.
        const auto expectedTop = c.map.empty() ? std::vector<std::string> { title, "-", "MIDI Learn…" }
                                               : std::vector<std::string> { "Clear All", title, "-", "MIDI Learn…" };
        ASSERT_EQ (top, expectedTop);
        const auto* mapped = subMenuTitled (menu, title);
        ASSERT_NE (mapped, nullptr);
        EXPECT_EQ (menuTexts (*mapped), c.entries);
        expectEveryIdentifierDecodes (menu);

        for (juce::PopupMenu::MenuItemIterator it (*mapped); it.next();)
        {
            EXPECT_TRUE (it.getItem().isTicked);
            // The entries work through their own callbacks, so calling them directly does what a
            // click would do without opening the menu.
            it.getItem().action();
        }
        std::vector<KilnMidiLearnMenu::Keys> expectedCalls;
        // One call with a single key is expected for each binding that has an entry, in map order.
        // The limit 27 is the highest index in the table that gets a name.
        for (const auto& [key, index] : c.map)
            if (index <= 27)
                expectedCalls.push_back ({ key });
        EXPECT_EQ (recorder.calls, expectedCalls);
        if (const auto* clearAll = swivel_test::itemTexted (menu, "Clear All"))
        {
            // The calls of the single entries must go first, or the comparison would see them
            // along with this one.
            recorder.calls.clear();
            clearAll->action();
            KilnMidiLearnMenu::Keys all;
            for (const auto& [key, index] : c.map)
                all.push_back (key);
            // One call carries the whole map, including bindings without an entry: in the last
            // case both controller 74 and 75 are passed, though just 75 is listed.
            EXPECT_EQ (recorder.calls, (std::vector<KilnMidiLearnMenu::Keys> { all }));
        }
    }
}

TEST (MidiLearnMenu, TheLearnSwitchIsTickedWhileLearning)
{
    ClearRecorder recorder;
    for (const bool learning : { false, true })
    {
        const auto menu = KilnMidiLearnMenu::build ({}, learning, recorder.action());
        const auto* item = swivel_test::itemTexted (menu, "MIDI Learn…");
        ASSERT_NE (item, nullptr);
        // The identifier is the same in both states, so choosing the item means toggle, and the
        // tick alone tells whether learning is on.
        EXPECT_EQ (item->itemID, 435);
        EXPECT_EQ (item->isTicked, learning);
    }
    // A key without a message type has no text. The controller number is printed as it is, with no
    // range check, so -5 shows up in the text.
    EXPECT_EQ (KilnMidiLearnMenu::keyText ({ Type::None, 3 }), "");
    EXPECT_EQ (KilnMidiLearnMenu::keyText ({ Type::ControlChange, -5 }), "CC #-5");
}

//==============================================================================
KilnContextMenu::Content contentWithoutHit()
{
    // Leaves hit unset, which stands for a click on empty space, and leaves the preset name empty,
    // which is why the expected titles contain “”.
    KilnContextMenu::Content content;
    content.offersLanguages = true;
    content.languageTitle = "Language";
    content.languageMenu.addItem (Ids::encode (Action::SetLanguage, 0), "English");
    content.productName = "Swivel";
    return content;
}

TEST (ContextMenu, OverEmptySpaceTheSettingsPresetAndGeneralSectionsWithoutParameterItems)
{
    auto content = contentWithoutHit();
    const auto menu = KilnContextMenu::build (content);
    EXPECT_EQ (menuTexts (menu),
               (std::vector<std::string> { "Plugin Settings", "Copy as URL to Clipboard", "Paste From Clipboard",
                                           "Reset All to Defaults", "-", "Presets", "Reset to “” Preset",
                                           "Update “” Preset", "Create New Preset", "-", "General", "Language",
                                           "Preferences", "Diagnostics", "MIDI Learn", "-", "Read Swivel Manual" }));
    // Headers carry -1 and submenu holders 0, so neither leads to an action. The three separators
    // are left out, which brings the 17 texts above down to 14 identifiers.
    EXPECT_EQ (itemIds (menu), (std::vector<int> { -1, 1, 3, 6, -1, 15, 28, 21, -1, 0, 0, 0, 0, 378 }));
    expectEveryIdentifierDecodes (menu);

    // Without offered languages the submenu is dropped altogether, even though its menu and title
    // are still filled in.
    content.offersLanguages = false;
    EXPECT_EQ (subMenuTitled (KilnContextMenu::build (content), "Language"), nullptr);
}

TEST (ContextMenu, OverAControlItsOwnSectionAndNoGeneralSection)
{
    struct Case
    {
        bool isSketchArea;
        // Decides between "Value" and "Values" for a sketch area: 2 parameters give the plural, 1
        // the singular. The cases over a single control pass 0 and still expect the singular.
        size_t areaParameters;
        bool lockOffered;
        bool locked;
        bool resetEnabled;
        std::vector<std::string> head;
    };
    const Case cases[] {
        { false, 0, true, true, true, { "Master Pan", "Show in Plugin Manual", "Reset to Factory Default Value", "Lock When Switching Presets" } },
        { false, 0, false, false, false, { "Master On/Off", "Show in Plugin Manual", "Reset to Factory Default Value" } },
        { true, 2, true, false, true, { "Sidebar", "Show in Plugin Manual", "Reset to Factory Default Values", "Lock When Switching Presets" } },
        { true, 1, true, false, true, { "Sidebar", "Show in Plugin Manual", "Reset to Factory Default Value", "Lock When Switching Presets" } },
    };
    for (const auto& c : cases)
    {
        KilnContextMenu::Content content;
        KilnContextMenu::Hit hit;
        // The first expected text doubles as the name of the control, since the section's heading
        // is that name.
        hit.name = c.head.front();
        hit.isSketchArea = c.isSketchArea;
        hit.sketchAreaParameters = c.areaParameters;
        content.hit = hit;
        content.lockOffered = c.lockOffered;
        content.locked = c.locked;
        content.resetEnabled = c.resetEnabled;
        content.presetName = "Wide";
        const auto menu = KilnContextMenu::build (content);
        auto texts = menuTexts (menu);
        ASSERT_GE (texts.size(), c.head.size());
        EXPECT_EQ (std::vector<std::string> (texts.begin(), texts.begin() + long (c.head.size())), c.head);
        EXPECT_EQ (std::count (texts.begin(), texts.end(), "General"), 0);
        // With a hit the menu ends after the preset section, so the manual entry that closes the
        // menu over empty space is absent as well.
        EXPECT_EQ (texts.back(), "Create New Preset");
        EXPECT_EQ (std::count (texts.begin(), texts.end(), "Reset to “Wide” Preset"), 1);
        // Index 2 is the reset entry in all four cases, whichever of its two wordings applies.
        EXPECT_EQ (swivel_test::itemTexted (menu, c.head[2])->isEnabled, c.resetEnabled);
        if (const auto* lock = swivel_test::itemTexted (menu, "Lock When Switching Presets"))
        {
            EXPECT_EQ (lock->isTicked, c.locked);
        }
        expectEveryIdentifierDecodes (menu);
    }
}

TEST (ContextMenu, ThePresetItemsAreEnabledFromTheModifiedFlagAndTheFactorySelection)
{
    struct Case
    {
        bool modified, factory, resetEnabled, updateEnabled;
    };
    // Reset follows the modified flag alone, while Update also needs a selection that is not a
    // factory preset. A modified factory preset can thus be reset but not updated, and an
    // unmodified one offers neither.
    for (const auto& c : { Case { false, false, false, false }, Case { true, false, true, true },
                           Case { true, true, true, false }, Case { false, true, false, false } })
    {
        auto content = contentWithoutHit();
        content.modified = c.modified;
        content.factorySelected = c.factory;
        content.presetName = "Init";
        const auto menu = KilnContextMenu::build (content);
        EXPECT_EQ (swivel_test::itemTexted (menu, "Reset to “Init” Preset")->isEnabled, c.resetEnabled);
        EXPECT_EQ (swivel_test::itemTexted (menu, "Update “Init” Preset")->isEnabled, c.updateEnabled);
    }
}

TEST (ContextMenu, PastingIsOfferedOnlyForAClipboardHoldingTheProductsSlug)
{
    // The match is a case-sensitive search for "swivel" anywhere in the text. The product's name
    // as written, "Swivel", does not pass, while ordinary prose with the lower-case word does, so
    // a positive answer does not mean that the text is a usable preset.
    const std::pair<const char*, bool> cases[] { { "", false },
                                                 { "Swivel", false },
                                                 { "SWIVEL 3", false },
                                                 { "https://example.com/swivel/3.15.0?mp=50", true },
                                                 { "a swivel chair", true } };
    for (const auto& [text, offered] : cases)
        EXPECT_EQ (KilnContextMenu::clipboardOffersPaste (juce::String::fromUTF8 (text)), offered) << text;
}

//==============================================================================
TEST (MidiMapHandOver, ARefusedHandOverIsRepeatedWithTheMapAsStoredThenUntilTheRingTakesIt)
{
    KilnMidiMap stored { { Key { Type::ControlChange, 1 }, 1u } };
    // Two refusals cover the first hand-over and one retry, so the second retry after it is the
    // one that succeeds.
    int refusals = 2;
    std::vector<KilnMidiMap> taken;
    // The first callback returns the map by value, so every attempt reads the current state and
    // the ring's side may move its copy away without touching the stored map. The second reports
    // by its result whether the map was taken.
    KilnMidiMapHandOver handOver ([&] { return stored; },
                                  [&] (KilnMidiMap map) {
                                      if (refusals > 0)
                                      {
                                          --refusals;
                                          return false;
                                      }
                                      taken.push_back (std::move (map));
                                      return true;
                                  });
    // This must not reach the ring at all. If it did, it would use up one refusal, and the first
    // retry after the hand-over would already succeed and break the pending check there.
    handOver.retry();
    EXPECT_TRUE (taken.empty()) << "nothing pending, nothing handed over";
    handOver.handOver();
    EXPECT_TRUE (handOver.isPending());
    // Changes the stored map between refusal and retry, so that a copy kept from the first attempt
    // would hold one binding and differ from the two expected at the end.
    stored[Key { Type::Note, 60 }] = 2u; // learnt meanwhile
    handOver.retry();
    EXPECT_TRUE (handOver.isPending());
    handOver.retry();
    EXPECT_FALSE (handOver.isPending());
    ASSERT_EQ (taken.size(), 1u);
    EXPECT_EQ (taken.front(), stored) << "the map as stored at the retry, not the older copy";
    // Success clears the pending state, so a further retry hands nothing over and the count stays
    // at one.
    handOver.retry();
    EXPECT_EQ (taken.size(), 1u);
}
} // namespace
