/*
 * Reads the framebuffer as RGBA bytes and packs them into ARGB words, turning the rows over
 * because glReadPixels delivers the bottom row first.
 */
#include "FramePixels.h"

#include "gui/foundation/gpu/KilnGLFunctions.h"

namespace swivel_test
{
std::vector<uint32_t> readFramePixels (int width, int height)
{
    std::vector<uint8_t> rgba (size_t (width) * size_t (height) * 4);
    kilnGL().glPixelStorei (GL_PACK_ALIGNMENT, 4);
    kilnGL().glReadPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint32_t> argb (size_t (width) * size_t (height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // With a height of 3, output row 0 comes from GL row 2.
            const auto* p = &rgba[(size_t (height - 1 - y) * size_t (width) + size_t (x)) * 4];
            argb[size_t (y) * size_t (width) + size_t (x)] =
                (uint32_t (p[3]) << 24) | (uint32_t (p[0]) << 16) | (uint32_t (p[1]) << 8) | uint32_t (p[2]);
        }
    return argb;
}
} // namespace swivel_test
