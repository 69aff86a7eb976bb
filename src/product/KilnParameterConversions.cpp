/*
 * Converts parameter values between plain units and 0..1, with one switch for each direction. The
 * two switches must stay exact inverses, so a changed range has to be edited in both. Going back
 * to plain units, one function returns the bare linear result and the other passes it on to the
 * parameter's range object for limiting and rounding.
 */
#include "product/KilnParameterConversions.h"

#include "product/KilnParameterIndex.h"
#include "product/KilnPluginInfo.h"

namespace
{
constexpr uint32_t lastIndex = KilnParam::count - 1;

/** The plain value before rounding: multiplied first, added second, as two
    separately rounded operations. Adding 0 turns -0 into +0. */
float denormalise (uint32_t index, float v)
{
    // Scale is the width of the range and the addend its minimum: a trim at 0.5 gives 0.5 * 36 -
    // 24 = -6 . Parameters without a case already span 0..1.
    switch (index)
    {
        case KilnParam::MasterPan: return v * 200.0f + -100.0f;
        case KilnParam::LevelPanAmt:
        case KilnParam::DelayPanAmt:
        case KilnParam::SpectralPanAmt:
        case KilnParam::PhasePanAmt: return v * 100.0f + 0.0f;
        case KilnParam::DelayPanMult: return v * 5.0f + 0.0f;
        case KilnParam::LeftTrim:
        case KilnParam::RightTrim: return v * 36.0f + -24.0f;
        case KilnParam::LevelPanLaw: return v * 4.0f + 0.0f;
        case KilnParam::PanGlideTime: return v * 2490.0f + 10.0f;
        case KilnParam::StereoWidth: return v * 200.0f + 0.0f;
        case KilnParam::PreprocessInputGain:
        case KilnParam::PostprocessOutputGain: return v * 60.0f + -30.0f;
        default: return v + 0.0f;
    }
}
} // namespace

float parameterToNormalised (uint32_t index, float plain)
{
    switch (index)
    {
        case KilnParam::MasterPan: return (plain + 100.0f) / 200.0f;
        case KilnParam::LevelPanAmt:
        case KilnParam::DelayPanAmt:
        case KilnParam::SpectralPanAmt:
        case KilnParam::PhasePanAmt: return plain / 100.0f;
        case KilnParam::DelayPanMult: return plain / 5.0f;
        case KilnParam::LeftTrim:
        case KilnParam::RightTrim: return (plain + 24.0f) / 36.0f;
        case KilnParam::LevelPanLaw: return plain * 0.25f;
        case KilnParam::PanGlideTime: return (plain - 10.0f) / 2490.0f;
        case KilnParam::StereoWidth: return plain / 200.0f;
        case KilnParam::PreprocessInputGain:
        case KilnParam::PostprocessOutputGain: return (plain + 30.0f) / 60.0f;
        // Parameters that span 0..1 pass through unchanged, while an index past the table gives 0.
        default: return index <= lastIndex ? plain : 0.0f;
    }
}

float parameterFromNormalised (uint32_t index, float normalised)
{
    // This test must come before the range lookup, which indexes the array directly.
    if (index > lastIndex)
        return 0.0f;
    const auto& range = KilnPluginInfo::get().parameterRanges[index];
    return range.snapToResolution (denormalise (index, normalised));
}

float parameterFromNormalisedLinear (uint32_t index, float normalised)
{
    return index > lastIndex ? 0.0f : denormalise (index, normalised);
}
