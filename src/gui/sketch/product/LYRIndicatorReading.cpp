/*
 * Reduces pan, flip, amount and on switch to a bar length and a side.
 */
#include "gui/sketch/product/LYRIndicatorReading.h"

#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"

#include <cmath>

LYRIndicatorReading LYRIndicatorReading::of (const KilnSketchInfo& area, const LYRIndicatorParameters& parameters,
                                             float amountPlain, float flipPlain, float panPlain, float onPlain)
{
    const float amount = parameterToNormalised (parameters.amount, amountPlain);
    const float pan = parameterToNormalised (parameters.pan, panPlain);
    const float signedPan = (pan - 0.5f) * 2.0f;
    // A flip of 1 mirrors the pan: a normalised pan of 0.75 gives signedPan 0.5 and pushed -0.5,
    // so the bar sits left.
    const float pushed = (1.0f - 2.0f * flipPlain) * signedPan;
    const SkPoint offset { pushed > 0.0f ? sideShift : -sideShift, 0.0f };

    const auto& shown = parameterInfoTable.at (std::size_t (area.parameter.get()));
    // With pushed -0.5, amount 0.8 and on 1 this is 0.4, or 40 in a 0..100 range; on = 0 gives the
    // minimum.
    const float normalised = std::abs (pushed) * amount * onPlain;
    return { shown.minValue + normalised * (shown.maxValue - shown.minValue), offset };
}
