/*
 * Translates a paint into Cairo state: blend mode to operator, and plain colour or linear gradient
 * to source. setPaintSource sets the operator and matrix first and the source last, because Cairo
 * ties a pattern to the user space in force when it is set. A shader that is not a linear gradient
 * falls back to the paint's colour.
 */
#include "platform/skia/canvas/CairoSource.h"

#include "platform/skia/canvas/CairoShape.h"

namespace sklayer
{
namespace
{
double channel (U8CPU value)
{
    return value / 255.0;
}

cairo_extend_t toCairo (SkTileMode mode)
{
    switch (mode)
    {
        case SkTileMode::kRepeat: return CAIRO_EXTEND_REPEAT;
        case SkTileMode::kMirror: return CAIRO_EXTEND_REFLECT;
        case SkTileMode::kDecal: return CAIRO_EXTEND_NONE;
        case SkTileMode::kClamp: break;
    }
    return CAIRO_EXTEND_PAD;
}

/** A linear pattern of the gradient; Cairo interpolates its stops
    unpremultiplied, as the gradient asks. */
cairo_pattern_t* makeGradient (const SkShader::GradientInfo& info, U8CPU paintAlpha)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear (info.fPoints[0].fX, info.fPoints[0].fY,
                                                            info.fPoints[1].fX, info.fPoints[1].fY);
    for (size_t i = 0; i < info.fColors.size(); ++i)
    {
        const SkColor c = info.fColors[i];
        // The paint's alpha is folded into each stop: 128 on a stop and 128 on the paint give
        // about 0.502 * 0.502 = 0.252.
        cairo_pattern_add_color_stop_rgba (pattern, info.fColorOffsets[i], channel (SkColorGetR (c)), channel (SkColorGetG (c)),
                                           channel (SkColorGetB (c)), channel (SkColorGetA (c)) * channel (paintAlpha));
    }
    cairo_pattern_set_extend (pattern, toCairo (info.fTileMode));
    return pattern;
}
} // namespace

cairo_operator_t toCairoOperator (SkBlendMode mode)
{
    switch (mode)
    {
        case SkBlendMode::kClear: return CAIRO_OPERATOR_CLEAR;
        case SkBlendMode::kSrc: return CAIRO_OPERATOR_SOURCE;
        case SkBlendMode::kSrcOver: break;
    }
    return CAIRO_OPERATOR_OVER;
}

bool setPaintSource (cairo_t* cr, const SkPaint& paint, const SkMatrix& matrix)
{
    // A paint whose blender has no plain blend mode is drawn as source-over.
    cairo_set_operator (cr, toCairoOperator (paint.asBlendMode().value_or (SkBlendMode::kSrcOver)));
    const cairo_matrix_t deviceFromLocal = toCairoMatrix (matrix);
    cairo_set_matrix (cr, &deviceFromLocal);

    SkShader::GradientInfo gradient;
    if (paint.getShader() == nullptr || ! paint.getShader()->asALinearGradient (&gradient))
    {
        const SkColor c = paint.getColor();
        cairo_set_source_rgba (cr, channel (SkColorGetR (c)), channel (SkColorGetG (c)), channel (SkColorGetB (c)), channel (SkColorGetA (c)));
        return true;
    }

    SkMatrix shaderFromLocal;
    // On this exit the operator and matrix have already changed but the source has not, so a
    // caller must not draw after false.
    if (! gradient.fLocalMatrix.invert (&shaderFromLocal))
        return false;
    cairo_pattern_t* pattern = makeGradient (gradient, paint.getAlpha());
    // A Cairo pattern matrix maps user space to pattern space, hence the inverse of the shader's
    // local matrix.
    const cairo_matrix_t patternMatrix = toCairoMatrix (shaderFromLocal);
    cairo_pattern_set_matrix (pattern, &patternMatrix);
    // The pattern is locked to the user space in force now: the local space.
    cairo_set_source (cr, pattern);
    // cr holds its own reference to the pattern, so this one is released here.
    cairo_pattern_destroy (pattern);
    return true;
}
} // namespace sklayer
