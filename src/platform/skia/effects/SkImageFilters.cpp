/*
 * Checks the shadow's arguments and builds the filter, or returns null for a combination it cannot
 * represent.
 */
#include "platform/skia/effects/SkImageFilters.h"

#include <cmath>

sk_sp<SkImageFilter> SkImageFilters::DropShadow (SkScalar dx, SkScalar dy, SkScalar sigmaX, SkScalar sigmaY, SkColor color,
                                                 sk_sp<SkImageFilter> input)
{
    const bool finite = std::isfinite (dx) && std::isfinite (dy) && std::isfinite (sigmaX) && std::isfinite (sigmaY);
    // The record holds one sigma, so both axes must agree; zero passes.
    if (! finite || sigmaX < 0 || sigmaX != sigmaY || input != nullptr)
        return nullptr;
    return sk_sp<SkImageFilter> (new SkImageFilter ({ dx, dy, sigmaX, color }));
}
