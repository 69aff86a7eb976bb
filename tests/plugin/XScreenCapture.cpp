/*
 * Opens a display connection of its own, clips the rectangle to the default screen, reads it from
 * the root window as one image and converts that pixel by pixel. Each early return closes the
 * connection and hands back empty pixels.
 */
#include "XScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace swivel_test
{
ScreenPixels captureScreenArea (int x, int y, int width, int height)
{
    ScreenPixels pixels;
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr || width <= 0 || height <= 0)
    {
        if (display != nullptr)
            XCloseDisplay (display);
        return pixels;
    }
    // Only the part of the area on the screen can be read.
    const int screenWidth = DisplayWidth (display, DefaultScreen (display));
    const int screenHeight = DisplayHeight (display, DefaultScreen (display));
    // On a 1920 pixel wide screen, x = 1900 with width 100 leaves 20. An x at or past the edge
    // gives zero or less, which the check below turns away.
    width = std::min (width, screenWidth - x);
    height = std::min (height, screenHeight - y);
    if (x < 0 || y < 0 || width <= 0 || height <= 0)
    {
        XCloseDisplay (display);
        return pixels;
    }
    if (XImage* image = XGetImage (display, DefaultRootWindow (display), x, y, unsigned (width), unsigned (height),
                                   AllPlanes, ZPixmap))
    {
        pixels.width = width;
        pixels.height = height;
        pixels.argb.resize (size_t (width) * size_t (height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.argb[size_t (row) * size_t (width) + size_t (column)] =
                    0xff000000u | uint32_t (XGetPixel (image, column, row) & 0xffffffu);
        XDestroyImage (image);
    }
    XCloseDisplay (display);
    return pixels;
}
} // namespace swivel_test
