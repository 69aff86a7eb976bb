#pragma once

#include "platform/skia/core/SkPoint.h"
#include "platform/skia/core/SkRect.h"
#include "product/KilnPluginInfo.h"

#include <optional>

/** Where a level meter's bar lies and how far it reaches, from its sketch
    area and the control of the area's parameter.

    Values are plain values of the area's parameter; an area without a valid
    parameter (index 0 to 27) shows plain values of 0..1 as they are. */
struct LYRLevelMeterRange
{
    float minimum = 0.0f;
    float maximum = 1.0f;

    /** The plain range of the area's parameter, or {0, 1}. */
    static LYRLevelMeterRange of (const KilnSketchInfo& area);
};

/** The normalised value of a plain value for the area's parameter (the
    product's linear mapping), or the value itself without a parameter;
    clamped to 0..1 (NaN gives 0). */
float levelMeterLevel (const KilnSketchInfo& area, float plainValue);

/** The bar's rectangle in the area's own units (origin at its top-left
    corner, y downwards): thickness wide, centred on the inner rectangle of the
    parameter's control and moved sideways by offset.x, rising from the inner
    rectangle's bottom (raised by offset.y) by level x inner height, at most
    the inner height. Empty when that length is not positive. Throws
    std::runtime_error ("LYRChecked: value not valid") for an area without a
    parameter and std::out_of_range ("array::at") for an index above 27. */
std::optional<SkRect> levelMeterBar (const KilnSketchInfo& area, float level, float thickness, SkPoint offset);
