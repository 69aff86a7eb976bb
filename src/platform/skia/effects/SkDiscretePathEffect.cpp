/*
 * Roughens a path by replacing its contours with straight lines between displaced points. Each
 * contour is measured, divided into equal steps, and sampled at the joints for position and
 * tangent; a pseudo-random offset then shifts each sample sideways. The generator is created
 * afresh for every contour, so the result depends on no state kept between draws.
 */
#include "platform/skia/effects/SkDiscretePathEffect.h"

#include "platform/skia/path/ContourMeasure.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double maxPiecesPerContour = 100000;

/** A small linear congruential generator: deterministic across platforms. */
class JitterSequence
{
public:
    explicit JitterSequence (uint32_t seed) : state (seed) {}

    /** The next value, uniform in [-1, 1]. */
    SkScalar next()
    {
        // The unsigned arithmetic wraps modulo 2^32, which the sequence relies on.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits are scaled: 0 gives -1 and 0xFFFFFF gives 1.
        return SkScalar (double (state >> 8) / double (0xFFFFFF) * 2.0 - 1.0);
    }

private:
    uint32_t state;
};

class DiscreteEffect final : public SkPathEffect
{
public:
    DiscreteEffect (SkScalar segment, SkScalar deviationLength, uint32_t seed) : segmentLength (segment), deviation (deviationLength), seedAssist (seed)
    {
    }

private:
    bool onFilterPath (SkPath* dst, const SkPath& src, DrawStyle style, SkScalar resScale) const override
    {
        const bool filled = style == DrawStyle::kFill;
        sklayer::ContourMeasureIter contours (src, filled, resScale);
        while (auto contour = contours.next())
            jitterContour (*contour, filled, dst);
        return true;
    }

    void jitterContour (const sklayer::ContourMeasure& contour, bool filled, SkPath* dst) const
    {
        const double length = contour.length();
        if (segmentLength * (filled ? 3.0 : 2.0) > length)
        {
            contour.getSegment (0, SkScalar (length), dst, true);
            if (contour.isClosed())
                dst->close();
            return;
        }

        // Clamping before the conversion keeps a huge quotient within int; past the limit the
        // pieces grow longer instead. Length 100 with segments of 30 gives 3 pieces of 33.3:
        // joints at 16.7, 50 and 83.3 when closed, or at 0, 33.3, 66.7 and 100 when open.
        const int pieces = int (std::clamp (std::round (length / segmentLength), 1.0, maxPiecesPerContour));
        const double step = length / pieces;
        // A closed contour has as many joints as pieces, starting half a
        // piece in; an open one keeps its two ends as joints.
        const bool closed = contour.isClosed();
        const int joints = closed ? pieces : pieces + 1;
        const double first = closed ? step * 0.5 : 0.0;

        // Mixing in the rounded length gives contours of different lengths different jitter; fmod
        // keeps the value in range for the conversion to uint32_t.
        JitterSequence random (seedAssist ^ uint32_t (std::fmod (std::round (length), 4294967296.0)));
        for (int i = 0; i < joints; ++i)
        {
            SkPoint position;
            SkVector tangent;
            if (! contour.getPosTan (SkScalar (first + step * i), &position, &tangent))
                continue;
            const SkScalar offset = random.next() * deviation;
            // The tangent turned by 90 degrees is (-fY, fX), the direction of the shift.
            const SkPoint moved { position.fX - tangent.fY * offset, position.fY + tangent.fX * offset };
            if (i == 0)
                dst->moveTo (moved);
            else
                dst->lineTo (moved);
        }
        if (closed)
            dst->close();
    }

    SkScalar segmentLength;
    SkScalar deviation;
    uint32_t seedAssist;
};
} // namespace

sk_sp<SkPathEffect> SkDiscretePathEffect::Make (SkScalar segLength, SkScalar deviation, uint32_t seedAssist)
{
    // A negative deviation is accepted; it only mirrors the offsets.
    if (! SkIsFinite (segLength, deviation) || ! (segLength > 0))
        return nullptr;
    return sk_sp<SkPathEffect> (new DiscreteEffect (segLength, deviation, seedAssist));
}
