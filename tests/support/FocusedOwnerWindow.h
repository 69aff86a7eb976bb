#pragma once

// A window of the application holding the keyboard focus, for tests that
// show popup menus: JUCE closes its menus while the application is not in
// front.
//
//   swivel_test::FocusedOwnerWindow owner;   // before showing the menu

#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace swivel_test
{
class FocusedOwnerWindow : public juce::Component
{
public:
    /** A window at `bounds` on the desktop, focused once the constructor returns. */
    explicit FocusedOwnerWindow (juce::Rectangle<int> bounds = { 300, 300, 200, 100 })
    {
        setBounds (bounds);
        setWantsKeyboardFocus (true);
        addToDesktop (0);
        setVisible (true);
        grabKeyboardFocus();
        pumpUntil ([this] { return hasKeyboardFocus (false); });
    }
};
} // namespace swivel_test
