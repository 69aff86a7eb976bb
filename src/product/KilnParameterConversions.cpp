#include "product/KilnParameterConversions.h"

#include "product/KilnPluginInfo.h"

namespace
{
constexpr uint32_t lastIndex = 27;

/** The plain value before rounding: multiplied first, added second, as two
    separately rounded operations. Adding 0 turns -0 into +0. */
float denormalise (uint32_t index, float v)
{
    switch (index)
    {
        case 1: return v * 200.0f + -100.0f;
        case 3:
        case 7:
        case 11:
        case 14: return v * 100.0f + 0.0f;
        case 9: return v * 5.0f + 0.0f;
        case 17:
        case 18: return v * 36.0f + -24.0f;
        case 22: return v * 4.0f + 0.0f;
        case 24: return v * 2490.0f + 10.0f;
        case 25: return v * 200.0f + 0.0f;
        case 26:
        case 27: return v * 60.0f + -30.0f;
        default: return v + 0.0f;
    }
}
} // namespace

float parameterToNormalised (uint32_t index, float plain)
{
    switch (index)
    {
        case 1: return (plain + 100.0f) / 200.0f;
        case 3:
        case 7:
        case 11:
        case 14: return plain / 100.0f;
        case 9: return plain / 5.0f;
        case 17:
        case 18: return (plain + 24.0f) / 36.0f;
        case 22: return plain * 0.25f;
        case 24: return (plain - 10.0f) / 2490.0f;
        case 25: return plain / 200.0f;
        case 26:
        case 27: return (plain + 30.0f) / 60.0f;
        default: return index <= lastIndex ? plain : 0.0f;
    }
}

float parameterFromNormalised (uint32_t index, float normalised)
{
    if (index > lastIndex)
        return 0.0f;
    const auto& range = KilnPluginInfo::get().parameterRanges[index];
    return range.snapToResolution (denormalise (index, normalised));
}
