/*
 * Decides whether a coarse step may go from one value to another. isStepAllowedFor passes every
 * step unless mode, display kind and control class all match, then hands whole parts to
 * isGroupedStepAllowed, where a start outside a parameter's group is free to go anywhere.
 */
#include "gui/controls/stepping/KilnStepFilter.h"

#include "product/KilnParameterIndex.h"

#include <cmath>

namespace
{
constexpr int32_t toggleClass = 8;

bool sameRemainderOfThree (float from, float to)
{
    // fmod keeps the sign of its first argument: 1 and 4 match, while -1 and 2 do not.
    return std::fmod (from, 3.0f) == std::fmod (to, 3.0f);
}

bool isOutsideOneToFour (float value)
{
    return value < 1.0f || value > 4.0f;
}

bool isGroupedStepAllowed (uint32_t index, float from, float to)
{
    switch (index)
    {
        case KilnParam::DelayPanMult:
            if (from >= 6.0f)
                return true;
            return ! (to >= 6.0f) && sameRemainderOfThree (from, to);
        case KilnParam::LevelPanLaw:
            if (isOutsideOneToFour (from))
                return true;
            return ! isOutsideOneToFour (to) && sameRemainderOfThree (from, to);
        case KilnParam::PhasePanMult:
            if (from != 0.0f && from != 1.0f)
                return true;
            return ! (to >= 2.0f) && to == from;
        default: return true;
    }
}
} // namespace

bool isStepAllowedFor (uint32_t index, const KilnParameterInfo& descriptor, KilnGranularity mode, float from,
                       float to)
{
    if (mode != KilnGranularity::coarse || descriptor.displayKind != KilnDisplayKind::ratio || descriptor.controlClass != toggleClass)
        return true;
    // Truncating first makes 5.9 count as 5, hence still below six.
    return isGroupedStepAllowed (index, std::trunc (from), std::trunc (to));
}
