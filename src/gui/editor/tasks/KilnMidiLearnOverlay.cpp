/*
 * Draws a blurred frame over the editor without blocking what lies below it. The component hands
 * its painter to the Skia base class, and the painter strokes one rectangle as large as the bounds
 * in its scaffold.
 */
#include "gui/editor/tasks/KilnMidiLearnOverlay.h"

#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/effects/SkBlurMask.h"
#include "platform/skia/effects/SkBlurTypes.h"
#include "platform/skia/effects/SkMaskFilter.h"

namespace
{
constexpr float overlayStrokeWidth = 4.0f;
constexpr float overlayBlurRadius = 10.0f;
constexpr SkColor overlayColour = SkColorSetARGB (255, 255, 20, 147);
} // namespace

KilnMidiLearnOverlay::KilnMidiLearnOverlay() : painter (std::make_shared<Painter>())
{
    // The inside of the frame stays unpainted, so JUCE must still draw what is behind the overlay.
    setOpaque (false);
    setPainter (painter);
}

KilnMidiLearnOverlay::~KilnMidiLearnOverlay() = default;

void KilnMidiLearnOverlay::Painter::paint (SkCanvas* canvas)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setStyle (SkPaint::kStroke_Style);
    paint.setStrokeWidth (overlayStrokeWidth);
    paint.setColor (overlayColour);
    paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (overlayBlurRadius), true));
    // Skia centres a stroke on its path, so of the 4 units 2 fall inside the bounds and 2 outside.
    canvas->drawRect (SkRect::MakeWH (float (scaffold->bounds.width), float (scaffold->bounds.height)), paint);
}
