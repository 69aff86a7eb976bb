#pragma once

// The host's own JUCE brought to rest before a plug-in's editor is closed.
// JUCE's XEmbed host (the window JUCE's LV2 hosting embeds a plug-in's
// window in) posts a message holding its own address for every change of
// the embedded window's size it reads from the X server; delivered after the
// editor has gone, that message uses a deleted object. The X events are read
// only when the connection wakes JUCE's event loop, and they can come in
// after the last message was delivered. A connection of the test's own,
// watching the same windows, tells when no size change came in meanwhile.
// The X headers stay inside JuceHostEvents.cpp.

namespace swivel_test
{
/** Brings the host's JUCE to rest for the windows below `topWindow` (a
    native window handle): dispatches its messages and X events until no
    size change of those windows is waiting, none came in meanwhile, and
    every message posted on one has been delivered. Other events (focus,
    drawing) may go on. False when that does not happen within 20 s. Call on
    the message thread. */
bool settleJuceHostEvents (unsigned long topWindow);
} // namespace swivel_test
