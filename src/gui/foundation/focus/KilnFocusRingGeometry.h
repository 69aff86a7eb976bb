#pragma once

#include "gui/foundation/focus/KilnFocusRing.h"
#include "platform/skia/core/SkMatrix.h"
#include "platform/skia/path/SkPath.h"

#include <optional>

/** The outline of a focus ring and the dashes that fit along it. */
namespace KilnFocusRingGeometry
{
/** The ring's outline for `ring`'s shape, rectangle, corner radius and
    outset, in the element's coordinates (the transform not applied):
    - rounded rectangle: the rectangle with its corner radius, grown by the
      outset on every side (rounded corners grow with it), clockwise;
    - two lines: one from the top left to the right, `outset` above the
      rectangle, and one back from right to left, `outset` + 2 below it;
    - bracket: along the top, round the right-hand corners (conics of
      weight 0.5 with the corner radius) and back along the bottom, all
      `outset` outside the rectangle;
    - line (and any other value): the rectangle's diagonal, top left to
      bottom right. */
SkPath makePath (const KilnFocusRing::Data& ring);

/** The ring's transform as a matrix for the canvas. */
SkMatrix makeMatrix (const juce::AffineTransform& transform);

/** A dash pattern stretched so that a whole number of periods fills a
    contour. */
struct Dashes
{
    int periods;        ///< whole dash periods along the contour
    float intervals[2]; ///< dash and gap lengths
    float phase;        ///< distance into the pattern where the contour starts
};

/** Fits dashes of nominal length `dashOn` and gaps of `dashOff` to a
    contour `length` long: the number of periods is length / (dashOn +
    dashOff) rounded half away from zero, and both intervals are scaled by
    the same factor so that exactly that many periods fill the length. The
    pattern starts `phase` periods in (`phase` in (-1, 0]).

    Nothing, so that the contour is drawn solid, when the length rounds to
    no whole period (it is shorter than half a period), and for a length,
    intervals or phase that are not finite, a negative interval, or
    intervals that add up to zero. */
std::optional<Dashes> fitDashes (float length, float dashOn, float dashOff, float phase);
} // namespace KilnFocusRingGeometry
