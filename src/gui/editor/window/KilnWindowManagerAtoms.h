#pragma once

/** Makes JUCE's X11 layer hold the atoms of the window-manager protocol
    before the editor's windows are made.

    JUCE looks WM_PROTOCOLS, WM_TAKE_FOCUS, WM_DELETE_WINDOW, _NET_WM_PING,
    WM_CHANGE_STATE and WM_STATE up once, when it opens its display, and
    only if they already exist: it never creates them. A window manager or a
    toolkit's first top-level window creates them; on a display where
    neither has come yet (a virtual display, a session without a window
    manager) JUCE keeps None for them. Every window it then makes stores its
    protocols under the property None and reads its state under None: X
    errors (BadAtom) that go to the host's error handler, or to Xlib's
    default one, which ends the process. A plug-in's JUCE opens its display
    when the host loads it, often before the host has shown a window of its
    own, and keeps what it looked up for as long as it stays loaded.

    Where JUCE holds None for any of them, this creates them on JUCE's own
    connection and has JUCE look its atoms up again; otherwise it does
    nothing. Without an X display it does nothing either.

    @code
    kilnEnsureWindowManagerAtoms();   // before the first window is made
    @endcode

    Threads: the message thread (JUCE reads the atoms there).
    @returns whether the atoms had to be created. */
bool kilnEnsureWindowManagerAtoms();
