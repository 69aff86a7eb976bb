#pragma once

// Writes pixels read back from a framebuffer or raster (0xAARRGGBB words,
// premultiplied, top row first) as <png folder>/<name>.png. The PNG folder is
// the compile definition SWIVEL_TEST_PNG_DIR; link the test with cairo.
//
//   swivel_test::writePixelsPng (pixels, 120, 80, "frame");

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace swivel_test
{
inline void writePixelsPng (const std::vector<uint32_t>& pixels, int width, int height, const std::string& name)
{
    const std::filesystem::path folder (SWIVEL_TEST_PNG_DIR);
    std::filesystem::create_directories (folder);
    auto copy = pixels;
    auto* image = cairo_image_surface_create_for_data (reinterpret_cast<unsigned char*> (copy.data()),
                                                       CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_surface_write_to_png (image, (folder / (name + ".png")).c_str());
    cairo_surface_destroy (image);
}
} // namespace swivel_test
