#pragma once

#include <cstdint>

/** How the inside of a path is decided. The layer fills by the non-zero
    winding rule only. */
enum class SkPathFillType
{
    kWinding
};

/** The direction in which a closed shape is added to a path. */
enum class SkPathDirection
{
    kCW,
    kCCW
};

/** Path verbs with the values of the drawing document's "sk_verbs":
    0 move (1 point), 1 line (1), 2 quadratic (2), 3 conic (2 and a weight),
    4 cubic (3), 5 close (none). */
enum class SkPathVerb : uint8_t
{
    kMove,
    kLine,
    kQuad,
    kConic,
    kCubic,
    kClose
};
