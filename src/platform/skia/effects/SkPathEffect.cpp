/*
 * Runs an effect into a temporary path, so dst keeps its contents on failure and may be src
 * itself.
 */
#include "platform/skia/effects/SkPathEffect.h"

bool SkPathEffect::filterPath (SkPath* dst, const SkPath& src, DrawStyle style, SkScalar resScale) const
{
    if (dst == nullptr || ! src.isFinite())
        return false;
    SkPath result;
    if (! onFilterPath (&result, src, style, resScale))
        return false;
    *dst = std::move (result);
    return true;
}
