/*
 * Creates blur filters from checked arguments and reports their settings.
 */
#include "platform/skia/effects/SkMaskFilter.h"

#include <cmath>

sk_sp<SkMaskFilter> SkMaskFilter::MakeBlur (SkBlurStyle style, SkScalar sigma, bool respectCTM)
{
    // Zero is refused here, so a filter's sigma is positive.
    if (style != kNormal_SkBlurStyle || ! std::isfinite (sigma) || ! (sigma > 0))
        return nullptr;
    return sk_sp<SkMaskFilter> (new SkMaskFilter ({ sigma, style, respectCTM }));
}

bool SkMaskFilter::asABlur (BlurRec* rec) const
{
    // A null rec is allowed and skips the copy.
    if (rec != nullptr)
        *rec = blurRec;
    return true;
}
