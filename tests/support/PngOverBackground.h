#pragma once

// Writes a picture drawn on transparent pixels over the background a person
// sees it on in the window (the dark grey the editor clears its frame to, or
// a light one), optionally cut to a part of it.
//
//   swivel_test::writePngOver (raster, "goniometer-mono-x2", swivel_test::windowDark);
//   swivel_test::writePngOver (frame, "audio-mono-x2", swivel_test::windowDark, { 790, 128, 108, 108 });

#include "support/RasterCanvas.h"

#include <string>

namespace swivel_test
{
inline constexpr SkColor windowDark = SkColorSetARGB (255, 51, 51, 51);
inline constexpr SkColor windowLight = SkColorSetARGB (255, 230, 230, 230);

/** A part of a picture in device pixels. */
struct PixelRegion
{
    int x = 0, y = 0, width = -1, height = -1; // -1: to the picture's edge
};

inline void writePngOver (RasterCanvas& raster, const std::string& name, SkColor background, PixelRegion region = {})
{
    const int width = region.width < 0 ? raster.width() - region.x : region.width;
    const int height = region.height < 0 ? raster.height() - region.y : region.height;
    RasterCanvas shown (width, height);
    shown.canvas()->clear (background);
    raster.surface().draw (shown.canvas(), float (-region.x), float (-region.y), SkSamplingOptions());
    shown.writePng (name);
}
} // namespace swivel_test
