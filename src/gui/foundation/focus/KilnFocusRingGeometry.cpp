/*
 * Builds the outline of a focus ring for its shape and stretches a dash pattern to fit a given
 * length. The paths stay in the element's coordinates; makeMatrix supplies the transform
 * separately, so a length measured on the path and the dashes fitted to it share one scale until
 * the canvas applies the matrix.
 */
#include "gui/foundation/focus/KilnFocusRingGeometry.h"

#include "platform/skia/core/SkRRect.h"

#include <cmath>
#include <limits>

namespace KilnFocusRingGeometry
{
namespace
{
// A circular quarter arc would need about 0.707; the smaller weight gives a flatter corner.
constexpr float conicWeight = 0.5f;

/** The extra distance of the lower line of two below the rectangle. */
constexpr float lowerLineDrop = 2.0f;

SkPath roundedRectanglePath (const KilnFocusRing::Data& ring)
{
    const auto rectangle = SkRect::MakeXYWH (ring.x, ring.y, ring.width, ring.height);
    auto outline = SkRRect::MakeRectXY (rectangle, ring.cornerRadius, ring.cornerRadius);
    // Corner radii grow with the rectangle: radius 4 and outset 3 give 7. A radius of 0 stays a
    // sharp corner.
    outline.outset (ring.outset, ring.outset);
    SkPath path;
    path.addRRect (outline, SkPathDirection::kCW);
    return path;
}

SkPath twoLinesPath (const KilnFocusRing::Data& ring)
{
    const float left = ring.x;
    const float right = ring.x + ring.width + ring.outset;
    const float above = ring.y - ring.outset;
    // With y 10, height 20 and outset 3 the lines lie at 7 and 35.
    const float below = ring.y + ring.height + ring.outset + lowerLineDrop;
    SkPath path;
    path.moveTo (left, above).lineTo (right, above);
    // The second moveTo starts a new contour of the same length as the first, so dashes fitted to
    // one line fit the other.
    path.moveTo (right, below).lineTo (left, below);
    return path;
}

SkPath bracketPath (const KilnFocusRing::Data& ring)
{
    const float left = ring.x;
    const float right = ring.x + ring.width + ring.outset;
    const float top = ring.y - ring.outset;
    const float bottom = ring.y + ring.height + ring.outset;
    const float r = ring.cornerRadius;
    SkPath path;
    // The path is not closed, which leaves the left side open.
    path.moveTo (left, top)
        .lineTo (right - r, top)
        .conicTo (right, top, right, top + r, conicWeight)
        .lineTo (right, bottom - r)
        .conicTo (right, bottom, right - r, bottom, conicWeight)
        .lineTo (left, bottom);
    return path;
}

SkPath diagonalPath (const KilnFocusRing::Data& ring)
{
    SkPath path;
    path.moveTo (ring.x, ring.y).lineTo (ring.x + ring.width, ring.y + ring.height);
    return path;
}
} // namespace

SkPath makePath (const KilnFocusRing::Data& ring)
{
    switch (ring.shape)
    {
        case KilnFocusRing::Data::roundedRectangle:
            return roundedRectanglePath (ring);
        case KilnFocusRing::Data::twoLines:
            return twoLinesPath (ring);
        case KilnFocusRing::Data::bracket:
            return bracketPath (ring);
        default:
            return diagonalPath (ring);
    }
}

SkMatrix makeMatrix (const juce::AffineTransform& t)
{
    return SkMatrix::MakeAll (t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12, 0.0f, 0.0f, 1.0f);
}

std::optional<Dashes> fitDashes (float length, float dashOn, float dashOff, float phase)
{
    const float period = dashOn + dashOff;
    // Testing the sum covers both intervals: either one being infinite or NaN, or the addition
    // overflowing, makes the period non-finite.
    if (! std::isfinite (length) || ! std::isfinite (period) || ! std::isfinite (phase)
        || dashOn < 0.0f || dashOff < 0.0f || ! (period > 0.0f))
        return std::nullopt;

    const float periods = std::round (length / period);
    if (! (periods >= 1.0f) || periods > float (std::numeric_limits<int>::max()))
        return std::nullopt;

    // Length 100 with 4 and 3 is 14.29 periods, rounded to 14; the scale 100 / 98 gives about 4.08
    // and 3.06, and a phase of -0.25 becomes about -1.79 units.
    const float scale = length / (periods * period);
    const float on = dashOn * scale;
    const float off = dashOff * scale;
    return Dashes { int (periods), { on, off }, (on + off) * phase };
}
} // namespace KilnFocusRingGeometry
