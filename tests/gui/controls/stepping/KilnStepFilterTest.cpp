// The coarse-step filter of ratio parameters drawn as toggles, on descriptor
// copies that have that kind; the product's own descriptors allow every step.

#include "gui/controls/stepping/KilnStepFilter.h"
#include "product/KilnParameterIndex.h"
#include "product/KilnParameterTable.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using G = KilnGranularity;

KilnParameterInfo ratioToggle (uint32_t index)
{
    auto descriptor = parameterInfoTable.at (index);
    descriptor.displayKind = KilnDisplayKind::ratio;
    descriptor.controlClass = 8;
    return descriptor;
}
} // namespace

TEST (KilnStepFilter, CoarseStepsOfRatioTogglesStayWithinTheirGroups)
{
    struct Case
    {
        uint32_t index;
        float from;
        float to;
        bool allowed;
    };
    // clang-format off
    const Case cases[] = {
        { KilnParam::DelayPanMult, 6.0f, 1.0f, true },    // from 6 up: free
        { KilnParam::DelayPanMult, 2.0f, 6.5f, false },   // into 6 and above: refused
        { KilnParam::DelayPanMult, 1.0f, 4.0f, true },    // same remainder of 3
        { KilnParam::DelayPanMult, 1.9f, 5.0f, false },   // whole parts 1 and 5
        { KilnParam::LevelPanLaw, 0.0f, 3.0f, true },     // from outside 1 to 4: free
        { KilnParam::LevelPanLaw, 1.0f, 0.0f, false },    // out of 1 to 4: refused
        { KilnParam::LevelPanLaw, 1.0f, 4.0f, true },
        { KilnParam::LevelPanLaw, 2.0f, 3.0f, false },
        { KilnParam::PhasePanMult, 2.0f, 0.0f, true },    // from neither 0 nor 1: free
        { KilnParam::PhasePanMult, 1.0f, 2.0f, false },
        { KilnParam::PhasePanMult, 1.0f, 1.5f, true },    // whole part 1
        { KilnParam::PhasePanMult, 0.0f, 1.0f, false },
        { KilnParam::MasterPan, 1.0f, 2.0f, true },       // no rule for other parameters
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto descriptor = ratioToggle (c.index);
        EXPECT_EQ (isStepAllowedFor (c.index, descriptor, G::coarse, c.from, c.to), c.allowed)
            << "parameter " << c.index << " from " << c.from << " to " << c.to;
        EXPECT_TRUE (isStepAllowedFor (c.index, descriptor, G::standard, c.from, c.to)) << "only coarse steps";
    }
}

TEST (KilnStepFilter, TheProductsDescriptorsAllowEveryStep)
{
    constexpr float quietNaN = std::numeric_limits<float>::quiet_NaN();
    for (const auto& descriptor : parameterInfoTable)
    {
        const auto index = static_cast<uint32_t> (descriptor.index);
        for (const auto mode : { G::fine, G::standard, G::coarse })
        {
            EXPECT_TRUE (isStepAllowedFor (index, descriptor, mode, 1.0f, 2.0f));
            EXPECT_TRUE (isStepAllowedFor (index, descriptor, mode, quietNaN, 2.0f));
        }
    }
}
