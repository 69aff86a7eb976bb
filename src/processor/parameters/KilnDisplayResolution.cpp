#include "processor/parameters/KilnDisplayResolution.h"

#include "product/KilnPluginInfo.h"

#include <cmath>

namespace
{
constexpr uint32_t lastIndex = 27;

const KilnParameterRange& rangeOf (uint32_t index)
{
    return KilnPluginInfo::get().parameterRanges[index];
}
} // namespace

float kilnSnapToDisplayResolution (uint32_t index, float plainValue)
{
    if (index > lastIndex)
        return 0.0f;
    return rangeOf (index).snapToResolution (plainValue);
}

int kilnDisplayDecimals (uint32_t index, float plainValue)
{
    if (index > lastIndex)
        return 0;

    const auto& range = rangeOf (index);
    const bool finer = range.extraDecimalBelowTen && std::abs (plainValue) < 10.0f;
    const double denominator = static_cast<double> (range.fineStep.denominator) * (finer ? 10.0 : 1.0);
    const double stepsPerUnit = denominator / static_cast<double> (range.fineStep.numerator);
    if (! (stepsPerUnit > 1.0))
        return 0;

    // log10 of an exact power of ten is exact; the margin keeps a ratio such
    // as 100 from becoming 3 decimals through a last-bit error elsewhere.
    return static_cast<int> (std::ceil (std::log10 (stepsPerUnit) - 1.0e-9));
}
