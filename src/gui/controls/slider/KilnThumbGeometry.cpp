/*
 * Works out where a slider's thumb sits and whether a point hits it. KilnSliderGeometry::of copies
 * the needed fields from a parameter row, thumbTargetCentre turns a value into a thumb centre, and
 * thumbTransform supplies the coordinate that the centre leaves at 0, plus any turn. isInsideThumb
 * takes a point back through the transform it is given, so hits match the drawn shape, while
 * transformedThumbCentre takes the box's corners forwards. No state is kept between calls, so the
 * box and transform passed in must belong together.
 */
#include "gui/controls/slider/KilnThumbGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float masterPanTilt = -0.767944872f; ///< -44 degrees
constexpr float rangeOffsetShare = 0.5f * 0.33f;
constexpr float rangeEdgeGap = 5.0f;

bool isPositiveFinite (float value)
{
    return std::isfinite (value) && value > 0.0f;
}

/** The distance from a point to a rounded rectangle centred on the origin,
    0 inside. */
float distanceOutsideRoundedBox (float x, float y, float halfWidth, float halfHeight, float radius)
{
    // std::clamp needs a lower bound no greater than its upper one, so the half sizes must not be
    // negative; isInsideThumb ensures that before it calls.
    const float r = std::clamp (radius, 0.0f, std::min (halfWidth, halfHeight));
    const float qx = std::abs (x) - (halfWidth - r);
    const float qy = std::abs (y) - (halfHeight - r);
    const float outsideX = std::max (qx, 0.0f), outsideY = std::max (qy, 0.0f);
    // With half sizes 20 by 10 and radius 4, the point (19, 10) gives qx 3 and qy 4, so 5 - 4 = 1:
    // it lies within the sharp-cornered rectangle but 1 outside the rounded one.
    return std::max (std::hypot (outsideX, outsideY) - r, 0.0f);
}
} // namespace

std::array<float, 2> KilnAffine::unmap (float x, float y) const noexcept
{
    const float determinant = a * d - b * c;
    if (determinant == 0.0f || ! std::isfinite (determinant))
        return { x, y };
    // The shift was added last by map, so it comes off first; the 2 x 2 part is then inverted.
    const float px = x - tx, py = y - ty;
    return { (d * px - c * py) / determinant, (a * py - b * px) / determinant };
}

KilnAffine KilnAffine::after (const KilnAffine& first) const noexcept
{
    // The shift of `first` passes through this transform's 2 x 2 part before tx and ty are added,
    // so swapping the two transforms generally gives another result.
    return { a * first.a + c * first.b, b * first.a + d * first.b, a * first.c + c * first.d,
             b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty };
}

KilnAffine KilnAffine::rotation (float radians) noexcept
{
    const float cosine = std::cos (radians), sine = std::sin (radians);
    return { cosine, sine, -sine, cosine, 0.0f, 0.0f };
}

KilnSliderGeometry KilnSliderGeometry::of (const KilnParameterInfo& row, int role, float width)
{
    KilnSliderGeometry geometry;
    geometry.rangeRole = role;
    geometry.thumbWidth = width;
    geometry.thumbHeight = row.drawStyle == KilnSliderGeometry::shownValueStyle ? width : 20.0f;
    geometry.track = row.activeArea;
    geometry.rangePadding = role != standalone ? 11.0f : 0.0f;
    geometry.horizontal = row.dragHorizontal;
    geometry.reversed = row.inverted;
    geometry.style = row.drawStyle;
    geometry.cornerRadius = row.cornerRadius;
    geometry.controlWidth = row.bounds.width;
    return geometry;
}

KilnAffine thumbTransform (const KilnSliderGeometry& g, const KilnThumbBox& thumb, float sliderHeight, bool withRangeOffset)
{
    const float centreX = thumb.centreX();
    if (g.rangeRole == KilnSliderGeometry::lowerThumb || g.rangeRole == KilnSliderGeometry::upperThumb)
    {
        const float halfTrack = g.track.width / 2.0f;
        // t is 1 with the thumb at the track's left end, 0 in the middle and -1 at the right end,
        // so the offset pulls the thumb inwards: one 40 wide moves by up to 6.6 along the track. A
        // track without width gets no offset instead of a division by zero.
        const float t = withRangeOffset && halfTrack != 0.0f ? (g.track.x + halfTrack - centreX) / halfTrack : 0.0f;
        const float k = g.style == KilnSliderGeometry::shownValueStyle ? 12.0f : 4.0f;
        // With padding 11, height 20 and a style other than 10 this is 5.5 + 5 + 5 = 15.5; in a
        // slider 100 high the upper thumb moves to 15.5 and the lower to 84.5.
        const float fromEdge = g.rangePadding / 2.0f + rangeEdgeGap + g.thumbHeight / k;
        const float dy = g.rangeRole == KilnSliderGeometry::upperThumb ? fromEdge : sliderHeight - fromEdge;
        return KilnAffine::translation (g.thumbWidth * rangeOffsetShare * t, dy);
    }
    // Reached with a standalone slider or a role outside the enum; the latter gets the identity,
    // so its box stays put.
    if (g.rangeRole != KilnSliderGeometry::standalone)
        return {};
    if (g.style == KilnSliderGeometry::besideTextStyle)
        return KilnAffine::translation (g.thumbWidth / 2.0f, 0.0f);
    if (g.horizontal)
    {
        const float angle = g.style == KilnSliderGeometry::shownValueStyle ? 0.0f : masterPanTilt;
        const auto toPivot = KilnAffine::translation (-centreX, 0.0f);
        const auto fromPivot = KilnAffine::translation (centreX, g.track.y + g.track.height / 2.0f);
        // Read from right to left: the pivot goes to the origin, the box turns there, then moves
        // out again. The centre x of a box centred on y = 0 is therefore unchanged by the turn.
        return fromPivot.after (KilnAffine::rotation (angle).after (toPivot));
    }
    return KilnAffine::translation (g.track.x + g.track.width / 2.0f, 0.0f);
}

std::array<float, 2> thumbTargetCentre (const KilnSliderGeometry& g, float value, float width, float ringOutset)
{
    // `reversed` has no effect on a vertical track.
    if (! g.horizontal)
        return { 0.0f, g.track.y + (1.0f - value) * g.track.height };

    const float v = g.reversed ? 1.0f - value : value;
    float centreX = g.track.x + v * g.track.width;
    if (g.style == KilnSliderGeometry::shownValueStyle)
    {
        // With a track from 10 to 110 in a control 120 wide, room is 10; a thumb 30 wide with
        // outset 2 reaches 17, which is 7 too far. The centre moves from 10 to 17 at v = 0, from
        // 110 to 103 at v = 1, and not at all at 0.5, so the travel shrinks evenly.
        const float reach = ringOutset + width / 2.0f;
        const float room = std::min (g.track.x, g.controlWidth - g.track.right());
        if (reach > room)
            centreX += (v - 0.5f) * -2.0f * (reach - room);
    }
    return { centreX, 0.0f };
}

bool isInsideThumb (const KilnSliderGeometry& g, const KilnAffine& transform, const KilnThumbBox& thumb, float x, float y,
                    float tolerance)
{
    if (! isPositiveFinite (thumb.width) || ! isPositiveFinite (thumb.height))
        return false;
    const auto local = transform.unmap (x, y);
    const float distance = distanceOutsideRoundedBox (local[0] - thumb.centreX(), local[1] - thumb.centreY(), thumb.width / 2.0f,
                                                      thumb.height / 2.0f, g.cornerRadius);
    // The distance is measured after mapping back, so it equals slider pixels only for transforms
    // that keep lengths, as the turns and shifts of thumbTransform do. A negative tolerance takes
    // no point.
    return distance <= tolerance;
}

std::array<float, 2> transformedThumbCentre (const KilnAffine& transform, const KilnThumbBox& thumb)
{
    // The first corner replaces all four zeros; without that, a box lying wholly right of 0 would
    // keep left at 0 and pull the centre over.
    float left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const float cx : { thumb.x, thumb.x + thumb.width })
        for (const float cy : { thumb.y, thumb.y + thumb.height })
        {
            const auto p = transform.map (cx, cy);
            left = first ? p[0] : std::min (left, p[0]);
            right = first ? p[0] : std::max (right, p[0]);
            top = first ? p[1] : std::min (top, p[1]);
            bottom = first ? p[1] : std::max (bottom, p[1]);
            first = false;
        }
    return { (left + right) / 2.0f, (top + bottom) / 2.0f };
}
