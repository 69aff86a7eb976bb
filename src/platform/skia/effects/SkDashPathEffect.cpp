#include "platform/skia/effects/SkDashPathEffect.h"

#include "platform/skia/path/ContourMeasure.h"

#include <cmath>
#include <vector>

namespace
{
/** More dashes than this in one path are not drawn dashed: the path is
    drawn as it is, so that a tiny pattern on a long path cannot exhaust
    memory. */
constexpr double maxDashesPerPath = 1.0e6;

/** The phase as a distance into the pattern, in [0, period). */
double normalisedPhase (double phase, double period)
{
    double wrapped = std::fmod (phase, period);
    if (wrapped < 0)
        wrapped += period;
    return wrapped < period ? wrapped : 0.0;
}

class DashEffect final : public SkPathEffect
{
public:
    DashEffect (const SkScalar intervals[], int count, double period, double phase) : lengths (intervals, intervals + count),
                                                                                      patternLength (period)
    {
        findStart (normalisedPhase (phase, period));
    }

private:
    /** The interval the pattern starts in, and how much of it is left. */
    void findStart (double phase)
    {
        for (size_t i = 0; i < lengths.size(); ++i)
        {
            const double length = lengths[i];
            // An interval ending exactly at the phase is used up, unless it is empty.
            const bool passed = phase > length || (phase == length && length > 0);
            if (! passed)
            {
                startIndex = i;
                startRemaining = length - phase;
                return;
            }
            phase -= length;
        }
        startIndex = 0; // rounding left a sliver past the end
        startRemaining = lengths[0];
    }

    bool onFilterPath (SkPath* dst, const SkPath& src, DrawStyle style, SkScalar resScale) const override
    {
        if (style == DrawStyle::kFill)
            return false;

        std::vector<sklayer::ContourMeasure> contours;
        sklayer::ContourMeasureIter iter (src, false, resScale);
        double dashes = 0;
        while (auto contour = iter.next())
        {
            dashes += std::ceil (contour->length() / patternLength) * double (lengths.size() / 2) + 1;
            contours.push_back (std::move (*contour));
        }
        if (dashes > maxDashesPerPath)
            return false;

        for (const auto& contour : contours)
            dashContour (contour, dst);
        return true;
    }

    void dashContour (const sklayer::ContourMeasure& contour, SkPath* dst) const
    {
        const double length = contour.length();
        // On a closed contour the first dash waits, to continue the last one.
        const bool holdFirstDash = contour.isClosed() && startIndex % 2 == 0;
        bool lastDashReachedEnd = false;
        bool first = true;
        size_t index = startIndex;
        double distance = 0;
        double remaining = startRemaining;
        while (distance < length)
        {
            const double stop = distance + remaining;
            const bool on = index % 2 == 0;
            if (on && ! (first && holdFirstDash))
            {
                contour.getSegment (SkScalar (distance), SkScalar (std::min (stop, length)), dst, true);
                lastDashReachedEnd = stop >= length;
            }
            first = false;
            distance = stop;
            index = (index + 1) % lengths.size();
            remaining = lengths[index];
        }
        if (holdFirstDash)
            contour.getSegment (0, SkScalar (std::min (startRemaining, length)), dst, ! lastDashReachedEnd);
    }

    std::vector<double> lengths;
    double patternLength;
    size_t startIndex = 0;
    double startRemaining = 0;
};
} // namespace

sk_sp<SkPathEffect> SkDashPathEffect::Make (const SkScalar intervals[], int count, SkScalar phase)
{
    if (intervals == nullptr || count < 2 || count % 2 != 0 || ! std::isfinite (phase))
        return nullptr;

    double period = 0;
    for (int i = 0; i < count; ++i)
    {
        if (! std::isfinite (intervals[i]) || intervals[i] < 0)
            return nullptr;
        period += intervals[i];
    }
    if (! (period > 0) || ! std::isfinite (SkScalar (period)))
        return nullptr;

    return sk_sp<SkPathEffect> (new DashEffect (intervals, count, period, phase));
}
