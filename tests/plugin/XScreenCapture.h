#pragma once

// Pixels of an area of the X server's screen, as a person sees them (every
// window's content, OpenGL ones included), read with XGetImage on the root
// window. The X headers stay inside XScreenCapture.cpp.

#include <cstdint>
#include <vector>

namespace swivel_test
{
struct ScreenPixels
{
    int width = 0, height = 0;
    std::vector<uint32_t> argb; ///< 0xffRRGGBB, top row first; empty when the area could not be read
};

/** The screen's pixels in the rectangle (x, y, width, height) of $DISPLAY,
    cut to the screen; none when the rectangle starts off the screen. */
ScreenPixels captureScreenArea (int x, int y, int width, int height);
} // namespace swivel_test
