#pragma once

#include "platform/skia/core/SkColor.h"
#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/core/SkTypes.h"

/** A filter of a whole layer's pixels, applied when the layer is restored
    (SkCanvas::saveLayer with a paint that carries it): the drop shadow.

    Made by SkImageFilters; immutable and shared.
*/
class SkImageFilter : public SkRefCnt
{
public:
    /** What a drop-shadow filter does: the layer's alpha, blurred by sigma
        and moved by (dx, dy), both in the layer's local units (the canvas
        matrix at saveLayer maps them to device pixels), painted in the colour
        under the layer's own pixels. */
    struct DropShadowRec
    {
        SkScalar fDx;
        SkScalar fDy;
        SkScalar fSigma;
        SkColor fColor;
    };

    /** Describes the drop shadow; always true for filters made by
        SkImageFilters::DropShadow. */
    bool asADropShadow (DropShadowRec* rec) const;

private:
    friend class SkImageFilters;
    explicit SkImageFilter (DropShadowRec shadow) : dropShadow (shadow) {}

    DropShadowRec dropShadow;
};
