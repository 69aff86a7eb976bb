#pragma once

#include "platform/skia/effects/SkPathEffect.h"

/** Dashes: alternating "on" and "off" lengths along each contour.

    The pattern restarts at the start of every contour, offset by the phase.
    On a closed contour the dash that runs over the start point is drawn as
    one piece with the last dash. Dashes apply to strokes (and hairlines)
    only: a filled path is drawn undashed.
*/
class SkDashPathEffect
{
public:
    /** A dash of count intervals (on, off, on, off, ...) starting phase units
        into the pattern; the phase is taken modulo the pattern's length and
        may be negative. Returns null, so that the path is drawn undashed,
        for an odd count or one below 2, an interval that is negative or not
        finite, intervals that add up to zero (or overflow), or a phase that
        is not finite. Single zero intervals are allowed. */
    static sk_sp<SkPathEffect> Make (const SkScalar intervals[], int count, SkScalar phase);
};
