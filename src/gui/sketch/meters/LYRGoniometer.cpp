/*
 * Turns metered audio into a picture that feeds back on itself. Delivered blocks go into the
 * trace, a frame step takes samples out of it and marks layers dirty, and drawing the trace layer
 * paints the kept frame, then the new points, and keeps the result for the next drawing. The
 * atRest flag links the two halves: drawing sets it when a silent frame changed nothing, and the
 * frame step reads it to stop redrawing.
 */
#include "gui/sketch/meters/LYRGoniometer.h"

#include "dsp/meter/MeterMessaging.h"
#include "gui/controls/sketchcontrol/KilnSketchControl.h"
#include "gui/sketch/KilnSketchBoundControl.h"
#include "gui/sketch/meters/LYRColourHSL.h"
#include "platform/skia/effects/SkCornerPathEffect.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned crossLayer = 0;
constexpr unsigned firstEmptyLayer = 1;
constexpr unsigned secondEmptyLayer = 2;
constexpr unsigned traceLayer = 3;

const LYRColourRGBA white { 1.0f, 1.0f, 1.0f, 1.0f };
} // namespace

// A negative block size becomes 0, which the trace rejects, instead of wrapping to a huge unsigned
// count. The polyline takes its size from the trace, so trace must stay declared before it.
LYRGoniometer::LYRGoniometer (int sketchId, const ForgeSketchAudioParams& configuration)
    : LYRSketch (sketchId),
      params (configuration),
      fillColour (interpolateHSL (LYRColourRGBA::fromRGB (info->colourLight, 1.0f), white, 0.5f)),
      trace (unsigned (std::max (configuration.blockSize, 0)), configuration.sampleRate, info->bounds.width, info->bounds.height),
      polyline (size_t (trace.getWindowLength())),
      cornerEffect (SkCornerPathEffect::Make (cornerRadius))
{
    // Set after the mix, which runs between two opaque colours and would leave alpha at 1.
    fillColour.alpha = 0.2f;
    setDrawLayer (crossLayer, [this] (SkCanvas* canvas) { drawCross (canvas); });
    layers[crossLayer].metered = false;
    setDrawLayer (firstEmptyLayer, [] (SkCanvas*) {});
    layers[firstEmptyLayer].metered = true;
    setDrawLayer (secondEmptyLayer, [] (SkCanvas*) {});
    setDrawLayer (traceLayer, [this] (SkCanvas* canvas) { drawTrace (canvas); });
    setBackgroundColour (backgroundColour);
}

LYRGoniometer::~LYRGoniometer() = default;

void LYRGoniometer::handleMeterData (const MeterData& data)
{
    if (const auto* gap = dynamic_cast<const MeterMessaging::QuietGap*> (&data))
        return trace.passSilence (gap->samples);
    // The reference cast throws for any other type, whereas the pointer cast above only yields
    // null.
    const auto& block = dynamic_cast<const MeterMessaging::AudioBlock&> (data);
    trace.takeBlock (block.buffer, block.numSamples);
}

void LYRGoniometer::advance (float dt)
{
    // Runs even at rest, because it moves the reader and refreshes isSilent(); without that,
    // returning sound would go unnoticed. When no samples were taken nothing is marked dirty, so
    // the afterglow does not fade on such frames.
    if (! trace.advance (dt))
        return;
    if (trace.isSilent() && atRest)
        return;
    atRest = false;
    layers[secondEmptyLayer].redrawState = dirty;
    layers[traceLayer].redrawState = dirty;
}

void LYRGoniometer::releaseSurfaces()
{
    afterglow.release();
    // The flag was earned by comparing with the frame just dropped, so the next silent frame has
    // to be drawn again.
    atRest = false;
    LYRSketch::releaseSurfaces();
}

bool LYRGoniometer::isAtRest() const
{
    return atRest || (layers[traceLayer].metered && ! metering);
}

bool LYRGoniometer::handleMouse (int, const juce::MouseEvent&, std::vector<KilnSketchParameterChange>&)
{
    return false;
}

void LYRGoniometer::reset()
{
    trace.reset();
}

bool LYRGoniometer::hitTest (SkPoint local)
{
    // Both edges of the band count as hits; an area without width is never hit.
    const float width = info->bounds.width;
    return width > 0.0f && local.fX >= 0.0f && local.fX <= width && local.fY >= 0.0f && local.fY <= topBandHeight;
}

void LYRGoniometer::bindControls (const std::vector<std::shared_ptr<KilnSketchBoundControl>>& controls)
{
    LYRSketch::bindControls (controls);
    for (const auto& bound : boundControls)
        if (auto* control = dynamic_cast<KilnSketchControl*> (&bound->getFocusComponent()))
        {
            control->setWantsKeyboardFocus (false);
            control->setMarker ({ 0.0f, 0.0f, info->bounds.width, topBandHeight }, 0.0f);
        }
}

void LYRGoniometer::setBackgroundColour (const LYRColourRGBA& colour)
{
    backgroundColour = colour;
    layers[crossLayer].redrawState = dirty;
}

//==============================================================================
void LYRGoniometer::drawCross (SkCanvas* canvas)
{
    const auto colour = dark ? withInvertedLightness (backgroundColour) : backgroundColour;
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setStrokeWidth (backgroundLineWidth);
    paint.setColor (colour.toSkColor());
    // Tested after rounding to 8 bits, so an alpha too small to reach 1 of 255 also skips the
    // lines.
    if (paint.getAlpha() == 0)
        return;
    const float w = info->bounds.width;
    const float h = info->bounds.height;
    canvas->drawLine (0.0f, h / 2.0f, w, h / 2.0f, paint);
    canvas->drawLine (w / 2.0f, 0.0f, w / 2.0f, h, paint);
}

void LYRGoniometer::drawTrace (SkCanvas* canvas)
{
    const unsigned int n = trace.getSampleCount();
    const float* points = trace.getPoints();
    // The polyline is sized for the whole window and n never exceeds that; entries past n are left
    // from earlier frames and must not be drawn.
    for (unsigned int i = 0; i < n; ++i)
        polyline[i] = { points[2 * i], points[2 * i + 1] };
    SkPath path;
    path.addPoly (polyline.data(), int (n), false);

    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setStyle (SkPaint::kFill_Style);
    paint.setStrokeWidth (1.0f);
    paint.setColor (fillColour.toSkColor());
    paint.setPathEffect (cornerEffect);

    // Drawn first so that the new trace lies on top. Since the kept frame already contains older
    // ones, a trace drops to 0.7 of its opacity after one frame and to about 0.49 after two.
    afterglow.draw (*canvas, afterglowDestination(), afterglowOpacity);
    if (! trace.isSilent())
        canvas->drawPath (path, paint);

    // From here the paint serves the dots: the round cap makes each point a disc of diameter
    // dotSize.
    paint.setPathEffect (nullptr);
    paint.setStrokeCap (SkPaint::kRound_Cap);
    paint.setColor (dotColour.toSkColor());
    paint.setStrokeWidth (dotSize);
    if (! trace.isSilent())
        drawDots (*canvas, paint);

    auto& layer = layers[traceLayer];
    if (layer.surface == nullptr)
        return;
    // Must come before capture(), which overwrites the frame compared against; afterwards the two
    // would match regardless of any change.
    atRest = trace.isSilent() && afterglow.holds (*layer.surface, layer.pixels.data());
    afterglow.capture (*layer.surface);
}

void LYRGoniometer::drawDots (SkCanvas& canvas, const SkPaint& paint)
{
    canvas.drawPoints (SkCanvas::kPoints_PointMode, trace.getSampleCount(), polyline.data(), paint);
}

SkRect LYRGoniometer::afterglowDestination() const
{
    const float w = info->bounds.width;
    const float h = info->bounds.height;
    // The same factor on both axes keeps the proportions: an area of 100 x 50 has s = 0.01 and
    // shrinks by 0.5 units at left and right, 0.25 at top and bottom.
    const float s = std::sqrt (0.01f / w);
    return SkRect::MakeLTRB (s * w / 2.0f, s * h / 2.0f, w - s * w / 2.0f, h - s * h / 2.0f);
}
