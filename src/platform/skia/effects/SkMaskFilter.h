#pragma once

#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/core/SkTypes.h"
#include "platform/skia/effects/SkBlurTypes.h"

/** A filter of a shape's coverage before it is painted: the Gaussian blur.

    The canvas renders the shape's coverage into an 8-bit mask at device
    resolution, blurs it and paints the paint's colour (or shader) through
    it. Immutable and shared.
*/
class SkMaskFilter : public SkRefCnt
{
public:
    /** What a blur filter does. */
    struct BlurRec
    {
        SkScalar fSigma; ///< standard deviation, in local units when fRespectCTM, else device pixels
        SkBlurStyle fStyle;
        bool fRespectCTM; ///< the canvas matrix scales the sigma
    };

    /** A Gaussian blur of standard deviation sigma. Returns null (the shape
        is drawn unblurred) when sigma is not finite or not positive, or the
        style is not one the layer draws. */
    static sk_sp<SkMaskFilter> MakeBlur (SkBlurStyle style, SkScalar sigma, bool respectCTM = true);

    /** Describes the blur; always true for filters made by MakeBlur. */
    bool asABlur (BlurRec* rec) const;

private:
    explicit SkMaskFilter (BlurRec blur) : blurRec (blur) {}

    BlurRec blurRec;
};
