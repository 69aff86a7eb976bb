/*
 * Creates the atoms in the constructor and keeps its connection until the destructor closes it;
 * without a display the pointer stays null and there is nothing to close.
 */
#include "XWindowManagerAtoms.h"

#include "support/XDisplayThroughReset.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace swivel_test
{
XWindowManagerAtoms::XWindowManagerAtoms()
{
    auto* connection = openDisplayThroughReset ([] { return XOpenDisplay (nullptr); });
    if (connection == nullptr)
        return;
    // False (only_if_exists) makes the server create a missing name.
    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE" })
        XInternAtom (connection, name, False);
    display = connection;
}

XWindowManagerAtoms::~XWindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}
} // namespace swivel_test
