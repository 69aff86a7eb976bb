#pragma once

// Checks the identifiers of every item of one of the editor's menus and its
// submenus (GoogleTest expectations).
//
//   EXPECT_GT (swivel_test::expectEveryIdentifierDecodes (menu), 0);

#include "gui/editor/menus/KilnMenuItemIds.h"

#include "support/MenuModel.h"

#include <gtest/gtest.h>

#include <set>

namespace swivel_test
{
/** The action numbers the editor's menus use. */
inline const std::set<int32_t>& editorMenuActions()
{
    static const std::set<int32_t> actions { 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16,
                                             17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29 };
    return actions;
}

/** A header or a disabled extra entry carries -1, an item with an action
    carries no identifier (JUCE gives it -1), and every other identifier decodes to a known
    action and encodes back to itself. Returns how many items were read. */
inline int expectEveryIdentifierDecodes (const juce::PopupMenu& menu)
{
    int read = 0;
    forEachItem (menu, [&] (const juce::PopupMenu::Item& item) {
        ++read;
        const auto text = item.text.toStdString();
        if (item.action != nullptr)
        {
            EXPECT_LE (item.itemID, 0) << text << ": no identifier beside an action";
            return;
        }
        if (item.itemID == KilnMenuItemIds::none)
        {
            EXPECT_TRUE (item.customComponent != nullptr || ! item.isEnabled) << text;
            return;
        }
        const auto decoded = KilnMenuItemIds::decode (item.itemID);
        ASSERT_TRUE (decoded.has_value()) << text;
        EXPECT_TRUE (editorMenuActions().count (decoded->action)) << text;
        EXPECT_EQ (KilnMenuItemIds::encode (decoded->action, decoded->argument), item.itemID) << text;
    });
    return read;
}
} // namespace swivel_test
