/*
 * Draws one frame of the ring: it advances the phase, builds and measures the outline, fits the
 * dashes and strokes the path. The phase persists between calls, so the dashes move by phaseStep
 * with each paint of a visible ring; a hidden ring returns before the phase changes.
 */
#include "gui/foundation/focus/KilnFocusRingPainter.h"

#include "gui/foundation/focus/KilnFocusRingGeometry.h"
#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/effects/SkDashPathEffect.h"
#include "platform/skia/path/SkPathMeasure.h"

#include <cmath>

namespace
{
SkColor ringColour (const std::array<float, 4>& colour, float alphaScale)
{
    using KilnColourBytes::fromUnit;
    return SkColorSetARGB (fromUnit (colour[3] * alphaScale), fromUnit (colour[0]), fromUnit (colour[1]), fromUnit (colour[2]));
}
} // namespace

void KilnFocusRingParent::Painter::paint (SkCanvas* canvas)
{
    if (! ring.visible)
        return;

    canvas->save();
    canvas->translate (float (margin), float (margin));
    // fmod keeps the sign of its first argument: from -0.95 a step of 0.1 gives -0.05, within the
    // (-1, 0] that fitDashes expects.
    phase = std::fmod (phase - phaseStep, 1.0f);

    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setStyle (SkPaint::kStroke_Style);
    paint.setStrokeWidth (ring.strokeWidth);
    paint.setColor (ringColour (ring.colour, alphaScale));

    const SkPath path = KilnFocusRingGeometry::makePath (ring);
    // getLength() measures the first contour only, which suffices because the two lines are
    // equally long.
    const float length = SkPathMeasure (path, false, 1.0f).getLength();
    if (const auto dashes = KilnFocusRingGeometry::fitDashes (length, ring.dashOn, ring.dashOff, phase))
        paint.setPathEffect (SkDashPathEffect::Make (dashes->intervals, 2, dashes->phase));

    // Concatenated after the translation, so the ring's transform acts in element coordinates
    // before the margin shift.
    canvas->concat (KilnFocusRingGeometry::makeMatrix (ring.transform));
    canvas->drawPath (path, paint);
    canvas->restore();
}
