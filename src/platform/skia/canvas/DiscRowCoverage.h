#pragma once

#include "platform/skia/core/SkPoint.h"

namespace sklayer
{
/** How much of each pixel of one row a disc covers, measured on 8 sample
    rows per pixel: on each sample row the width of the disc's chord inside
    the pixel (exact across), summed from the top sample row down. A pixel
    the disc covers wholly gets 8.

    Both functions add these sums to coverage[x - x0] for the pixels x0 to
    x1 - 1 of row y (device pixels; the disc around `centre` with `radius`
    in device pixels). coverage has room for x1 - x0 + 3 entries; the 3
    past the row may be overwritten with what they held plus other sums.
    The two give the same sums, bit for bit.

    Thread: any.
*/
class DiscRowCoverage
{
public:
    static constexpr int sampleRows = 8;

    /** Four pixels at a time in SSE2 registers where the instruction set
        has them, else as addScalar. */
    static void add (float* coverage, int x0, int x1, int y, SkPoint centre, SkScalar radius);

    /** One sample row and pixel at a time. */
    static void addScalar (float* coverage, int x0, int x1, int y, SkPoint centre, SkScalar radius);
};
} // namespace sklayer
