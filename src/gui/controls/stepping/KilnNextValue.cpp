#include "gui/controls/stepping/KilnNextValue.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace
{
using Direction = KilnStepDirection;

/** True when `a` lies beyond `b` in the direction of travel. */
bool liesBeyond (float a, float b, Direction direction)
{
    return direction == Direction::up ? a > b : a < b;
}

/** The neighbouring detent of `plain`, from the first detent not below it. */
float neighbouringDetent (const std::vector<float>& detents, float plain, Direction direction)
{
    const auto notBelow = std::lower_bound (detents.begin(), detents.end(), plain);
    if (notBelow == detents.end())
        return detents.back();
    if (direction == Direction::down)
        return notBelow == detents.begin() ? *notBelow : *std::prev (notBelow);
    if (plain < *notBelow)
        return *notBelow;
    const auto next = std::next (notBelow);
    return next == detents.end() ? *notBelow : *next;
}

/** Walks from the grid point `start` in fine steps until the running
    value's rounding in the mode lies beyond `start` or equals `end`, and
    returns that rounding. The running value is kept apart from its
    rounding; a walk that can go no further ends at once. */
float walkToNextGridPoint (uint32_t index, KilnGranularity mode, float start, float end, Direction direction)
{
    float running = start;
    for (;;)
    {
        const float next = snapPlainValue (index, KilnGranularity::fine,
                                           running + fineStepFrom (index, direction, running).step);
        if (! liesBeyond (next, running, direction))
            return snapPlainValue (index, mode, running);

        running = next;
        const float rounded = snapPlainValue (index, mode, running);
        if (liesBeyond (rounded, start, direction) || rounded == end)
            return rounded;
    }
}

float nextValue (const KilnStepControl& control, KilnGranularity mode, float plainValue, Direction direction)
{
    const auto bounds = snapBoundsFor (control.index);
    if (std::isnan (plainValue))
        return plainValue;

    const float value = bounds.clamp (plainValue);
    const float towards = direction == Direction::up ? bounds.upper : bounds.lower;
    const float opposite = direction == Direction::up ? bounds.lower : bounds.upper;
    if (control.wrapAround && value == towards)
        return opposite;

    const auto& detents = control.descriptor.coarseSnapValues;
    if (mode == KilnGranularity::coarse && ! detents.empty())
        return bounds.clamp (neighbouringDetent (detents, value, direction));

    const float nearest = snapPlainValue (control.index, mode, value);
    if (liesBeyond (nearest, value, direction))
        return nearest;

    const float end = snapPlainValue (control.index, mode, towards);
    if (nearest == end)
        return nearest;
    return walkToNextGridPoint (control.index, mode, nearest, end, direction);
}
} // namespace

KilnFineStep fineStepFrom (uint32_t index, KilnStepDirection direction, float plainValue)
{
    const auto bounds = snapBoundsFor (index);
    const float snapped = snapPlainValue (index, KilnGranularity::fine, plainValue);
    if (std::isnan (snapped))
        return { 0.0f, snapped };

    const float sign = direction == Direction::up ? 1.0f : -1.0f;
    const float farSide = std::nextafter (snapped, sign * std::numeric_limits<float>::infinity());
    const float step = stepSizeFor (index, KilnGranularity::fine, farSide).value();
    const float target = bounds.clamp (snapped + sign * step);
    return { target - snapped, snapped };
}

float nextValueUp (const KilnStepControl& control, KilnGranularity mode, float plainValue)
{
    return nextValue (control, mode, plainValue, Direction::up);
}

float nextValueDown (const KilnStepControl& control, KilnGranularity mode, float plainValue)
{
    return nextValue (control, mode, plainValue, Direction::down);
}
