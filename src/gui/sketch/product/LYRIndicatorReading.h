#pragma once

#include "platform/skia/core/SkPoint.h"
#include "product/KilnPluginInfo.h"

#include <array>
#include <cstdint>

/** The four parameters that decide what one panning indicator shows. */
struct LYRIndicatorParameters
{
    uint32_t amount = 0;
    uint32_t flip = 0;
    uint32_t pan = 0;
    uint32_t on = 0;
};

/** The indicators' parameters, by indicator: 0 level, 1 delay, 2 spectral,
    3 phase; each with Master Pan as its pan. */
inline constexpr std::array<LYRIndicatorParameters, 4> kilnIndicatorParameters { {
    { 3, 4, 1, 2 },
    { 7, 8, 1, 6 },
    { 11, 12, 1, 10 },
    { 14, 15, 1, 13 },
} };

/** What an indicator's level meter shows in one frame: its target in plain
    units of the area's parameter, and the offset of its bar. */
struct LYRIndicatorReading
{
    float target = 0.0f;
    SkPoint offset;

    /** The bar's sideways shift: +4 units when the signal is pushed right, -4
        otherwise (a centred pan included). */
    static constexpr float sideShift = 4.0f;

    /** The reading for the plain values of an indicator's four parameters:
        with s the signed pan (-1 full left .. +1 full right) mirrored by the
        flip (d = (1 - 2 flip) s), the bar moves right when d > 0 and left
        otherwise, and the target is the area parameter's plain value of
        |d| x normalised amount x on (for the amount parameters 100 |s| amount
        on). Throws std::runtime_error ("LYRChecked: value not valid") when the
        area names no parameter. */
    static LYRIndicatorReading of (const KilnSketchInfo& area, const LYRIndicatorParameters& parameters,
                                   float amountPlain, float flipPlain, float panPlain, float onPlain);
};
