/*
 * Converts a parameter's plain value to a level and that level to a rectangle, both looked up
 * through the area's parameter index. Without a valid index the range and level functions fall
 * back to 0..1, while levelMeterBar() has no control to measure and throws.
 */
#include "gui/sketch/meters/LYRLevelMeterGeometry.h"

#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"

#include <algorithm>

namespace
{
bool namesValidParameter (const KilnSketchInfo& area)
{
    // isValid() comes first because get() throws on a value that is not valid.
    return area.parameter.isValid() && area.parameter.get() >= 0 && area.parameter.get() < int32_t (kilnNumParameters);
}
} // namespace

LYRLevelMeterRange LYRLevelMeterRange::of (const KilnSketchInfo& area)
{
    if (! namesValidParameter (area))
        return {};
    const auto& parameter = parameterInfoTable.at (std::size_t (area.parameter.get()));
    return { parameter.minValue, parameter.maxValue };
}

float levelMeterLevel (const KilnSketchInfo& area, float plainValue)
{
    const float level = namesValidParameter (area) ? parameterToNormalised (uint32_t (area.parameter.get()), plainValue)
                                                   : plainValue;
    // NaN fails the comparison and so becomes 0.
    return level > 0.0f ? std::min (level, 1.0f) : 0.0f;
}

std::optional<SkRect> levelMeterBar (const KilnSketchInfo& area, float level, float thickness, SkPoint offset)
{
    const auto& control = parameterInfoTable.at (std::size_t (area.parameter.get()));
    const auto& inner = control.activeArea;
    const float length = std::min (inner.height * level, inner.height);
    if (! (length > 0.0f))
        return std::nullopt;
    // offset.fY counts upwards and canvas y downwards, hence the subtraction.
    const float bottom = (control.bounds.y - area.bounds.y) + inner.y + inner.height - offset.fY;
    // An inner width of 40 and a thickness of 8 leave 16 on each side.
    const float left = (control.bounds.x - area.bounds.x) + offset.fX + inner.x + (inner.width - thickness) / 2.0f;
    return SkRect::MakeLTRB (left, bottom - length, left + thickness, bottom);
}
