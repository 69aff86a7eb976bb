#pragma once

// Reading built juce::PopupMenu models without showing them: the items'
// texts, a submenu by title, and every item of a menu and its submenus.
//
//   auto texts = swivel_test::menuTexts (menu);          // separators as "-"
//   const auto* prefs = swivel_test::subMenuTitled (menu, "Preferences");
//   swivel_test::forEachItem (menu, [] (const juce::PopupMenu::Item& item) { ... });

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <vector>

namespace swivel_test
{
/** The top-level items' texts in order; a separator reads "-". */
inline std::vector<std::string> menuTexts (const juce::PopupMenu& menu)
{
    std::vector<std::string> texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.push_back (it.getItem().isSeparator ? std::string ("-") : it.getItem().text.toStdString());
    return texts;
}

/** The top-level item with a text (UTF-8), or null. */
inline const juce::PopupMenu::Item* itemTexted (const juce::PopupMenu& menu, const std::string& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSeparator && it.getItem().text.toStdString() == text)
            return &it.getItem();
    return nullptr;
}

/** The submenu of the top-level item with a title (UTF-8), or null. */
inline const juce::PopupMenu* subMenuTitled (const juce::PopupMenu& menu, const std::string& title)
{
    const auto* item = itemTexted (menu, title);
    return item != nullptr ? item->subMenu.get() : nullptr;
}

/** Calls `visit` with every item that is neither a separator nor a submenu's
    title, in this menu and all its submenus. */
inline void forEachItem (const juce::PopupMenu& menu, const std::function<void (const juce::PopupMenu::Item&)>& visit)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (! it.getItem().isSeparator && it.getItem().subMenu == nullptr)
            visit (it.getItem());
}
} // namespace swivel_test
