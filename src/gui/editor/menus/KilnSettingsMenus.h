#pragma once

#include "model/prefs/KilnUserPrefRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

/** The language and preferences menus of the editor, built as values (no
    window): every item's identifier pairs its action with its argument
    (KilnMenuItemIds). Message thread. */
namespace KilnSettingsMenus
{
/** A language's own name ("Español", "日本語"); empty for a number that
    names no language. */
juce::String nativeLanguageName (int32_t language);

/** One enabled item per language of `offered`, in that order, ticked for
    `current`. */
juce::PopupMenu buildLanguageMenu (const std::vector<int32_t>& offered, unsigned current);

/** How the preferences menu offers the appearance. */
enum class DarkModeChoice
{
    single,  ///< one "Enable Dark Mode" item
    threeWay ///< a "Dark Mode" submenu of Off, On and Auto
};

/** The three-way submenu where the desktop has an appearance to follow:
    macOS and Windows (10 or later) as JUCE names them, and Linux, where JUCE
    reads the desktop's theme. */
DarkModeChoice darkModeChoiceForThisSystem();

/** The preferences menu: the pane, granularity, keyboard focus, appearance,
    GPU and window-size choices and the four switches, titled and worded by
    the registry's names and value texts, in natural text order.
    `runningGPUMode` is the GPU preference the open editor was built with:
    the ticked GPU entry says " (Reopen to Update)" when they differ. */
juce::PopupMenu buildPreferencesMenu (const juce::KilnUserPrefs::PrefRegistry& preferences, int runningGPUMode,
                                      DarkModeChoice darkModeChoice);

/** The menu's top-level items again, in natural case-insensitive order of
    their texts (items of equal text keep their order). */
juce::PopupMenu sortedNaturally (const juce::PopupMenu& menu);
} // namespace KilnSettingsMenus
