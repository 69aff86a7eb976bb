#include "gui/controls/stepping/KilnSnapping.h"

#include "core/types/KilnCheckedRow.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
/** The detent nearest to `plain`: the first one above it and the one below
    that, the lower on a tie; below every detent the first, above every
    detent the last. */
float nearestDetent (const std::vector<float>& detents, float plain)
{
    const auto above = std::upper_bound (detents.begin(), detents.end(), plain);
    if (above == detents.end())
        return detents.back();
    if (above == detents.begin())
        return *above;
    const float below = *std::prev (above);
    return *above - plain < plain - below ? *above : below;
}
} // namespace

const KilnParameterRange& stepRecordFor (uint32_t index)
{
    return kilnCheckedRow (KilnPluginInfo::get().parameterRanges, index);
}

float KilnSnapBounds::clamp (float value) const noexcept
{
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

KilnSnapBounds snapBoundsFor (uint32_t index)
{
    const auto& range = stepRecordFor (index);
    const float a = range.lowerBound();
    const float b = range.upperBound();
    return { std::min (a, b), std::max (a, b) };
}

KilnParameterInfo::Step stepSizeFor (uint32_t index, KilnGranularity mode, float plainValue)
{
    return stepRecordFor (index).stepAt (plainValue, mode);
}

float snapPlainValue (uint32_t index, KilnGranularity mode, float plainValue)
{
    const auto bounds = snapBoundsFor (index);
    if (std::isnan (plainValue))
        return plainValue;

    // The record's snap clamps to the full range before it rounds; the
    // clamps around it keep a narrowed range.
    return bounds.clamp (stepRecordFor (index).snap (bounds.clamp (plainValue), mode));
}

KilnSnappedValue snapNormalisedValue (uint32_t index, const KilnParameterInfo& descriptor, KilnGranularity mode,
                                      float normalisedValue)
{
    const auto bounds = snapBoundsFor (index);
    if (std::isnan (normalisedValue))
        return { normalisedValue, normalisedValue };

    float plain = snapPlainValue (index, mode, parameterFromNormalised (index, normalisedValue));
    const auto& detents = descriptor.coarseSnapValues;
    if (mode == KilnGranularity::coarse && ! detents.empty())
        plain = bounds.clamp (nearestDetent (detents, plain));

    if (plain == 0.0f)
        plain = 0.0f; // -0 becomes +0
    return { parameterToNormalised (index, plain), plain };
}
