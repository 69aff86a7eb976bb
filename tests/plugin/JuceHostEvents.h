#pragma once

// The host's own JUCE brought to rest before a plug-in's editor is closed.
// JUCE's XEmbed host (the window JUCE's LV2 hosting embeds a plug-in's
// window in) posts a message holding its own address for every change of
// the embedded window's size it reads from the X server; delivered after the
// editor has gone, that message uses a deleted object. The X events are read
// only when the connection wakes JUCE's event loop, and they can come in
// after the last message was delivered. The X headers stay inside
// JuceHostEvents.cpp.

namespace swivel_test
{
/** Dispatches the host's messages and X events until none is waiting: every
    request of the host's connection is done, every event the server sent it
    has been handled and every message posted meanwhile delivered. False
    when that does not happen within 20 s. Call on the message thread. */
bool settleJuceHostEvents();
} // namespace swivel_test
