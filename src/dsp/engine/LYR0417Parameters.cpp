#include "dsp/engine/LYR0417Parameters.h"

#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

namespace LYR0417Param
{
const std::array<KilnParameterRange, count>& records()
{
    static_assert (std::tuple_size_v<decltype (KilnPluginInfo::parameterRanges)> == count);
    return KilnPluginInfo::get().parameterRanges;
}

const std::array<float, count>& defaults()
{
    static const std::array<float, count> values = [] {
        std::array<float, count> result {};
        for (unsigned int i = 0; i < count; ++i)
            result[i] = records()[i].defaultValue;
        return result;
    }();
    return values;
}

float snap (unsigned int index, float plainValue)
{
    if (index >= count)
        return plainValue;
    // The fine granularity is the record's first step, with the tenth below
    // ten where the record asks for it; no record of this product scales its
    // steps with the magnitude.
    return records()[index].snap (plainValue, KilnGranularity::fine);
}

float normalise (unsigned int index, float plainValue)
{
    return parameterToNormalised (index, plainValue);
}
}
