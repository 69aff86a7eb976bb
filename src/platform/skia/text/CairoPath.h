#pragma once

#include "platform/skia/path/SkPath.h"

#include <cairo.h>

namespace sklayer
{
/** A path read back from Cairo (glyph outlines). */
SkPath toSkPath (const cairo_path_t& path);
} // namespace sklayer
