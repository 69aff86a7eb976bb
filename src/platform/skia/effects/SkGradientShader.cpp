/*
 * Validates and normalises gradient arguments into the record a shader holds. Degenerate input
 * becomes two equal stops, and other input gets its offsets put in order, so the stored record has
 * at least two colours and as many offsets.
 */
#include "platform/skia/effects/SkGradientShader.h"

#include <algorithm>

namespace
{
SkShader::GradientInfo singleColour (const SkPoint pts[2], SkColor colour)
{
    SkShader::GradientInfo info;
    info.fPoints[0] = pts[0];
    // Coinciding points are set one unit apart to give the line a length; with equal colours its
    // direction has no effect. The tile mode stays at clamp, whatever the caller asked for.
    info.fPoints[1] = pts[0] == pts[1] ? pts[0] + SkPoint { 1, 0 } : pts[1];
    info.fColors = { colour, colour };
    info.fColorOffsets = { 0, 1 };
    return info;
}

std::vector<SkScalar> offsetsFor (const SkScalar pos[], int count)
{
    std::vector<SkScalar> offsets (static_cast<size_t> (count));
    SkScalar previous = 0;
    for (int i = 0; i < count; ++i)
    {
        // Needs a count of at least 2, or the even spacing would divide by zero. Offsets 0.2, 0.7,
        // 0.5, 2 become 0.2, 0.7, 0.7, 1.
        const SkScalar wanted = pos != nullptr ? pos[i] : SkScalar (i) / SkScalar (count - 1);
        // NaN offsets keep the previous offset.
        previous = std::max (previous, std::clamp (wanted, 0.0f, 1.0f));
        offsets[size_t (i)] = previous;
    }
    return offsets;
}
} // namespace

sk_sp<SkShader> SkGradientShader::MakeLinear (const SkPoint pts[2], const SkColor colors[], const SkScalar pos[],
                                              int count, SkTileMode mode, uint32_t /*flags*/,
                                              const SkMatrix* localMatrix)
{
    if (pts == nullptr || colors == nullptr || count < 1 || ! pts[0].isFinite() || ! pts[1].isFinite())
        return nullptr;

    SkShader::GradientInfo info;
    if (count == 1 || pts[0] == pts[1])
        info = singleColour (pts, colors[count - 1]);
    else
    {
        info.fPoints[0] = pts[0];
        info.fPoints[1] = pts[1];
        info.fColors.assign (colors, colors + count);
        info.fColorOffsets = offsetsFor (pos, count);
        info.fTileMode = mode;
    }
    if (localMatrix != nullptr)
        info.fLocalMatrix = *localMatrix;
    return sk_sp<SkShader> (new SkShader (std::move (info)));
}
