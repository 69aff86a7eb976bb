#include "gui/foundation/elements/KilnDrawingElement.h"

#include "platform/skia/effects/SkBlurMask.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The element's outline when it is a plain rectangle drawn under a scale
    and a translation, with each edge moved right or down to a whole device
    pixel (in drawing units): a device pixel then belongs to the rectangle
    its top left corner lies in. Rectangles that abut in drawing units abut
    in device pixels too (anti-aliased, each would cover part of the pixel
    on their common edge and leave it partly transparent), and one reaching
    to the end of a surface whose size was rounded up covers its last pixel.
    Empty for any other outline, and for a rectangle that would cover no
    pixel. */
SkRect pixelAlignedRectangle (const KilnDrawingElement& element, const SkMatrix& matrix)
{
    if (element.pathEffect != nullptr || element.maskFilter != nullptr)
        return {};
    if (matrix.getSkewX() != 0.0f || matrix.getSkewY() != 0.0f || matrix.hasPerspective())
        return {};
    const auto bounds = element.path.getBounds();
    if (element.path != SkPath().addRect (bounds))
        return {};
    const auto device = matrix.mapRect (bounds);
    // A whole pixel that arithmetic put a hair above stays where it is.
    const auto alignedEdge = [] (float edge) { return std::ceil (edge - 1.0f / 1024.0f); };
    const auto aligned = SkRect::MakeLTRB (alignedEdge (device.fLeft), alignedEdge (device.fTop),
                                           alignedEdge (device.fRight), alignedEdge (device.fBottom));
    SkMatrix inverse;
    if (aligned.isEmpty() || ! aligned.isFinite() || ! matrix.invert (&inverse))
        return {};
    return inverse.mapRect (aligned);
}

void paintFill (const KilnDrawingElement& element, SkCanvas* canvas)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    if (element.fillColour != 0)
    {
        paint.setColor (element.fillColour);
        paint.setPathEffect (element.pathEffect);
        paint.setMaskFilter (element.maskFilter);
    }
    else if (element.shader != nullptr)
    {
        paint.setShader (element.shader); // drawn at the paint's own opaque black: full opacity
    }
    else
    {
        return;
    }
    if (const auto aligned = pixelAlignedRectangle (element, canvas->getTotalMatrix()); ! aligned.isEmpty())
    {
        paint.setAntiAlias (false);
        canvas->drawRect (aligned, paint);
        return;
    }
    canvas->drawPath (element.path, paint);
}

void paintShadow (const KilnDrawingElement& element, const KilnDrawingElement::Shadow& shadow, SkCanvas* canvas)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (shadow.colour);
    paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle,
                                                 SkBlurMask::ConvertRadiusToSigma (float (shadow.radius) * 0.5f)));
    canvas->drawPath (element.path, paint);
}

void paintStroke (const KilnDrawingElement& element, const KilnDrawingElement::Stroke& stroke, SkCanvas* canvas)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setStroke (true);
    paint.setColor (stroke.colour);
    paint.setStrokeWidth (stroke.width);
    paint.setPathEffect (element.pathEffect);
    canvas->drawPath (element.path, paint);
}

/** The layer alpha byte of a list opacity: round(alpha x 255) in 0 to 255
    (NaN draws nothing). */
U8CPU layerAlphaByte (float alpha)
{
    if (! (alpha > 0.0f))
        return 0;
    return U8CPU (std::lround (std::min (alpha, 1.0f) * 255.0f));
}
} // namespace

SkRect KilnDrawingElement::getBounds() const
{
    if (bounds.width > 0 && bounds.height > 0)
        return SkRect::MakeXYWH (bounds.x, bounds.y, bounds.width, bounds.height);
    return path.getBounds();
}

void drawDrawingElement (const KilnDrawingElement& element, SkCanvas* canvas)
{
    if (element.shadow.has_value())
    {
        const auto& shadow = *element.shadow;
        SkAutoCanvasRestore restoreClip (canvas, true);
        // In float: the corner x + width of two 32-bit integers may not fit one.
        canvas->clipRect (SkRect::MakeXYWH (float (shadow.clipX), float (shadow.clipY),
                                            float (shadow.clipWidth), float (shadow.clipHeight)),
                          true);
        paintFill (element, canvas);
        paintShadow (element, shadow, canvas);
    }
    else
    {
        paintFill (element, canvas);
    }

    if (element.stroke.has_value())
        paintStroke (element, *element.stroke, canvas);
}

void KilnDrawingElementList::draw (SkCanvas* canvas) const
{
    SkAutoCanvasRestore restoreState (canvas, true);
    if (alpha != 1.0f)
        canvas->saveLayerAlpha (nullptr, layerAlphaByte (alpha));

    for (const auto& element : elements)
        drawDrawingElement (element, canvas);
}
