#pragma once

#include "platform/skia/core/SkColor.h"
#include "platform/skia/core/SkMatrix.h"
#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/effects/SkTileMode.h"

#include <vector>

/** A paint's colour source other than a plain colour: the linear
    gradient (made by SkGradientShader). Immutable and shared.
*/
class SkShader : public SkRefCnt
{
public:
    /** A linear gradient: colours at offsets (0 to 1, not decreasing)
        along the line from fPoints[0] to fPoints[1], in local coordinates
        mapped by fLocalMatrix. Colours are interpolated unpremultiplied. */
    struct GradientInfo
    {
        SkPoint fPoints[2];
        std::vector<SkColor> fColors;
        std::vector<SkScalar> fColorOffsets;
        SkTileMode fTileMode = SkTileMode::kClamp;
        SkMatrix fLocalMatrix;
    };

    /** Describes the shader as a linear gradient (every shader of the layer
        is one; a single colour has two equal stops). */
    bool asALinearGradient (GradientInfo* info) const;

private:
    friend class SkGradientShader;

    explicit SkShader (GradientInfo gradient) : info (std::move (gradient)) {}

    GradientInfo info;
};
