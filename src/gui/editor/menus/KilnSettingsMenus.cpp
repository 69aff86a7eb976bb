/*
 * Builds the language and preferences menus from values read during the call, so a menu shows the
 * settings as they were then and has to be built again after a change. Small helpers turn one
 * preference each into a submenu or an item, and a choice comes back as an identifier packed from
 * an action and an argument. buildPreferencesMenu() joins the helpers' results and sends them
 * through sortedNaturally() last, so the order of its calls matters only between items of equal
 * text.
 */
#include "gui/editor/menus/KilnSettingsMenus.h"

#include "gui/editor/menus/KilnMenuItemIds.h"

#include <algorithm>
#include <array>

namespace KilnSettingsMenus
{
namespace
{
using Action = ContextMenuAction;
namespace Prefs = juce::KilnUserPrefs;

juce::String utf8 (const std::string& text) { return juce::String::fromUTF8 (text.c_str()); }

// The argument tells apart items that share an action, such as the two granularities; window sizes
// pass 0 because each has an action of its own.
void addChoice (juce::PopupMenu& menu, Action action, int argument, const std::string& text, bool ticked)
{
    menu.addItem (KilnMenuItemIds::encode (action, argument), utf8 (text), true, ticked);
}

juce::PopupMenu advancedPaneMenu (const Prefs::AlwaysOpenAdvPanePref& pref)
{
    juce::PopupMenu menu;
    // The arguments 0 and 1 stand for false and true, and the two tick conditions are opposites,
    // so exactly one line is ticked.
    addChoice (menu, Action::SetAdvancedPaneDefault, 0, pref.getValueText (false), ! pref.getValue());
    addChoice (menu, Action::SetAdvancedPaneDefault, 1, pref.getValueText (true), pref.getValue());
    return menu;
}

juce::PopupMenu granularityMenu (const Prefs::GranularityPref& pref)
{
    juce::PopupMenu menu;
    for (auto value : { Prefs::Granularity::standard, Prefs::Granularity::coarse })
        addChoice (menu, Action::SetGranularity, int (value), pref.getValueText (value), pref.getValue() == value);
    return menu;
}

juce::PopupMenu keyboardFocusMenu (const Prefs::DoubleClickKeyEntryPref& pref)
{
    juce::PopupMenu menu;
    for (auto value : { Prefs::DoubleClickKeyEntry::singleClick, Prefs::DoubleClickKeyEntry::doubleClick })
        addChoice (menu, Action::SetKeyboardFocus, int (value), pref.getValueText (value), pref.getValue() == value);
    return menu;
}

// Adds either a submenu that names each mode or a single item that flips between on and off, so
// the shape of the parent menu depends on `choice`.
void addDarkMode (juce::PopupMenu& menu, const Prefs::DarkModePref& pref, DarkModeChoice choice)
{
    const auto current = pref.getValue();
    if (choice == DarkModeChoice::threeWay)
    {
        juce::PopupMenu modes;
        for (auto value : { Prefs::DarkMode::off, Prefs::DarkMode::on, Prefs::DarkMode::automatic })
            addChoice (modes, Action::SetColourScheme, int (value), pref.getValueText (value), current == value);
        menu.addSubMenu (utf8 (pref.getName()), modes);
        return;
    }
    // Automatic counts as not on: the single item is then unticked, and choosing it sends on.
    const bool on = current == Prefs::DarkMode::on;
    // The identifier carries the mode to switch to, not the current one, while the tick shows the
    // current one.
    addChoice (menu, Action::SetColourScheme, on ? int (Prefs::DarkMode::off) : int (Prefs::DarkMode::on),
               "Enable " + pref.getName(), on);
}

juce::PopupMenu gpuMenu (const Prefs::GPUAccelerationPref& pref, int runningGPUMode)
{
    juce::PopupMenu menu;
    const auto current = pref.getValue();
    for (auto value : { Prefs::GPUAcceleration::enabled, Prefs::GPUAcceleration::reduced })
    {
        auto text = pref.getValueText (value);
        const bool ticked = current == value;
        // Only the ticked line can get the suffix: with reduced stored and an editor running as
        // enabled, the reduced line says the change still waits for a reopening.
        if (ticked && int (current) != runningGPUMode)
            text += " (Reopen to Update)";
        addChoice (menu, Action::SetGPUAcceleration, int (value), text, ticked);
    }
    return menu;
}

juce::PopupMenu windowSizeMenu (const Prefs::UIScalePref& pref)
{
    // Each percentage is paired with its own action, so a new size needs both an action and a row
    // here.
    constexpr std::array<std::pair<int, Action>, 5> sizes { { { 80, Action::Scale80 },
                                                              { 100, Action::Scale100 },
                                                              { 120, Action::Scale120 },
                                                              { 140, Action::Scale140 },
                                                              { 200, Action::Scale200 } } };
    juce::PopupMenu menu;
    const int current = pref.getValue();
    bool anyTicked = false;
    for (const auto& [percent, action] : sizes)
    {
        anyTicked = anyTicked || percent == current;
        addChoice (menu, action, 0, pref.getValueText (percent), percent == current);
    }
    // A stored scale outside the table, such as 110, would leave the menu without a tick. It is
    // shown below a separator as a ticked but disabled line, which cannot be chosen and so needs
    // no action.
    if (! anyTicked)
    {
        menu.addSeparator();
        menu.addItem (KilnMenuItemIds::none, utf8 (pref.getValueText (current)), false, true);
    }
    return menu;
}

void addSwitch (juce::PopupMenu& menu, Action action, const Prefs::OnOffPref& pref)
{
    menu.addItem (KilnMenuItemIds::encode (action), utf8 (pref.getName()), true, pref.getValue());
}
} // namespace

// The number is a position in the table, so the order of the names is part of the mapping and
// inserting one shifts those after it. With 13 names, 0 to 12 are valid, and -1 or 13 gives an
// empty string.
juce::String nativeLanguageName (int32_t language)
{
    // clang-format off
    static const std::array<const char*, 13> names {
        "English", "한국어", "日本語", "Português", "Français", "Italiano", "Español",
        "العَرَبِيَّة", "简体中文", "繁體中文", "Asemic", "עִבְרִית", "None" };
    // clang-format on
    if (language < 0 || language >= int32_t (names.size()))
        return {};
    return juce::String::fromUTF8 (names[size_t (language)]);
}

juce::PopupMenu buildLanguageMenu (const std::vector<int32_t>& offered, unsigned current)
{
    juce::PopupMenu menu;
    // The sign is tested before the cast, because -1 as unsigned becomes 4294967295 and could
    // equal `current`.
    for (const auto language : offered)
        menu.addItem (KilnMenuItemIds::encode (Action::SetLanguage, language), nativeLanguageName (language), true,
                      language >= 0 && unsigned (language) == current);
    return menu;
}

DarkModeChoice darkModeChoiceForThisSystem()
{
    using OS = juce::SystemStats::OperatingSystemType;
    const auto os = juce::SystemStats::getOperatingSystemType();
    if ((os & OS::Linux) != 0)
        return DarkModeChoice::threeWay;
    // The bare family values mean that the version is unknown. They are lower than the versioned
    // ones and would fail the comparisons below, so they are accepted here.
    if (os == OS::MacOSX || os == OS::Windows)
        return DarkModeChoice::threeWay;
    // The family bit is tested along with the version, since the number of another family can also
    // be larger than the limit.
    const bool recentMac = (os & OS::MacOSX) != 0 && os >= OS::MacOSX_10_14;
    const bool recentWindows = (os & OS::Windows) != 0 && os >= OS::Windows10;
    return recentMac || recentWindows ? DarkModeChoice::threeWay : DarkModeChoice::single;
}

juce::PopupMenu buildPreferencesMenu (const Prefs::PrefRegistry& preferences, int runningGPUMode,
                                      DarkModeChoice darkModeChoice)
{
    juce::PopupMenu menu;
    menu.addSubMenu (utf8 (preferences.alwaysOpenAdvPane.getName()), advancedPaneMenu (preferences.alwaysOpenAdvPane));
    menu.addSubMenu (utf8 (preferences.granularity.getName()), granularityMenu (preferences.granularity));
    menu.addSubMenu (utf8 (preferences.doubleClickKeyEntry.getName()), keyboardFocusMenu (preferences.doubleClickKeyEntry));
    addDarkMode (menu, preferences.darkMode, darkModeChoice);
    addSwitch (menu, Action::ToggleMetering, preferences.metering);
    addSwitch (menu, Action::ToggleScrollInput, preferences.scrolling);
    addSwitch (menu, Action::ToggleTooltips, preferences.tooltips);
    addSwitch (menu, Action::ToggleHoverMarkers, preferences.hoverMarkers);
    menu.addSubMenu (utf8 (preferences.gpuAcceleration.getName()), gpuMenu (preferences.gpuAcceleration, runningGPUMode));
    menu.addSubMenu (utf8 (preferences.uiScale.getName()), windowSizeMenu (preferences.uiScale));
    return sortedNaturally (menu);
}

juce::PopupMenu sortedNaturally (const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    // next() has to come before the first getItem(). The iterator is not asked to recurse, so
    // submenus travel as whole items and keep their inner order, such as the window sizes from
    // small to large.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (it.getItem());
    std::stable_sort (items.begin(), items.end(), [] (const auto& a, const auto& b) {
        // Natural order compares runs of digits as numbers, so "Item 2" comes before "Item 10";
        // false turns case sensitivity off.
        return a.text.compareNatural (b.text, false) < 0;
    });
    juce::PopupMenu sorted;
    for (auto& item : items)
        sorted.addItem (std::move (item));
    return sorted;
}
} // namespace KilnSettingsMenus
