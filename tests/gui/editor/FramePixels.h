#pragma once

// The editor's framebuffer read back on its render thread (the GL headers
// stay inside FramePixels.cpp, away from the toolkit's own).

#include <cstdint>
#include <vector>

namespace swivel_test
{
/** The current read framebuffer's pixels as 0xAARRGGBB, top row first.
    Render thread, with the editor's context current. */
std::vector<uint32_t> readFramePixels (int width, int height);
} // namespace swivel_test
