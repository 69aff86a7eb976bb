/*
 * Walks the X window tree from a given window downwards, on a display connection opened for this
 * one call, and resizes each 1×1 window whose single child is larger. Errors are swallowed during
 * the walk, since a window can vanish between being listed and being read. That handler belongs to
 * the whole process, so the previous one is put back at the end.
 */
#include "XEmbedHostWindows.h"

#include <X11/Xlib.h>

namespace swivel_test
{
namespace
{
/** The windows are the hosts' and the plug-ins': one may go while it is
    read. */
int ignoreXErrorOfAVanishedWindow (Display*, XErrorEvent*)
{
    return 0;
}

int growUndersizedBelow (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    int grown = 0;
    XWindowAttributes own {}, held {};
    if (count == 1 && XGetWindowAttributes (display, window, &own) != 0
        && XGetWindowAttributes (display, children[0], &held) != 0 && own.width == 1 && own.height == 1
        && (held.width > 1 || held.height > 1))
    {
        XResizeWindow (display, window, unsigned (held.width), unsigned (held.height));
        ++grown;
    }
    for (unsigned int i = 0; i < count; ++i)
        grown += growUndersizedBelow (display, children[i]);
    if (children != nullptr)
        XFree (children);
    return grown;
}
} // namespace

int growUndersizedEmbeddingWindows (unsigned long top)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return 0;
    auto* previous = XSetErrorHandler (&ignoreXErrorOfAVanishedWindow);
    const int grown = growUndersizedBelow (display, Window (top));
    // The server reports errors late: the sync brings in those of the last resizes while the
    // ignoring handler is still installed.
    XSync (display, False);
    XSetErrorHandler (previous);
    XCloseDisplay (display);
    return grown;
}
} // namespace swivel_test
