/*
 * Paints a faint translucent black panel with corners of radius 2 and then a soft outline over it,
 * both sized from the scaffold's bounds at the time of painting.
 */
#include "gui/controls/hud/KilnHUDControl.h"

#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/core/SkRRect.h"
#include "platform/skia/effects/SkBlurMask.h"

namespace
{
constexpr SkColor hudFill = 0x0d000000;
constexpr SkColor hudOutline = 0x2b000000;
} // namespace

void KilnHUDControl::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const SkRRect area = SkRRect::MakeRectXY (SkRect::MakeWH (float (scaffold->bounds.width), float (scaffold->bounds.height)), 2, 2);

    SkAutoCanvasRestore restoreClip (canvas, true);
    // The clip rounds the plain rectangle filled below and cuts away whatever the one-pixel stroke
    // and its blur put outside the edge.
    canvas->clipRRect (area, SkClipOp::kIntersect, true);

    SkPaint fill;
    fill.setColor (hudFill);
    canvas->drawRect (area.rect(), fill);

    SkPaint outline;
    outline.setAntiAlias (true);
    outline.setStyle (SkPaint::kStroke_Style);
    outline.setStrokeWidth (1);
    outline.setColor (hudOutline);
    outline.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (1)));
    canvas->drawRRect (area, outline);
}
