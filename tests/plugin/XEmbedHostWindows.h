#pragma once

// JUCE's LV2 host on Linux embeds a plug-in's window in a window of its own
// (its XEmbed host window), created 1×1 and grown only when the embedded
// window reports a new size. It starts listening to that window only after
// it has seen it created, and resizes it to its own size before listening;
// when the plug-in's window has already taken its final size by then, no
// report ever comes, the host window stays 1×1 and clips the plug-in's
// window to one pixel: the editor draws, but the screen shows the host's
// black. growUndersizedEmbeddingWindows gives such a window the size of the
// window it holds, as the host would on the report it missed. The X headers
// stay inside XEmbedHostWindows.cpp.

namespace swivel_test
{
/** Below the X window `top` (a native window handle): every 1×1 window
    holding exactly one larger window is given that window's size. Returns
    how many were grown; 0 when the display cannot be opened. */
int growUndersizedEmbeddingWindows (unsigned long top);
} // namespace swivel_test
