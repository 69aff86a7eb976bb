/*
 * Eases one value towards its target each frame and paints it as a single bar. Callers write
 * target, offset and the other public fields; advance() turns them into display, level and
 * activity and marks the layer dirty if the picture differs from the last one marked. drawBar()
 * later paints from that stored state.
 */
#include "gui/sketch/meters/LYRLevelMeter.h"

#include "gui/sketch/meters/LYRColourHSL.h"

#include <cmath>

namespace
{
LYRLevelMeter::ColourSet lightSetOf (LYRLevelMeter::ColorPreset)
{
    return { { { 0.0f, 0.0f, 0.0f, 0.5f }, { 0.0f, 0.0f, 0.0f, 0.5f }, { 1.0f, 0.0f, 0.0f, 0.5f } } };
}

LYRLevelMeter::ColourSet darkSetOf (LYRLevelMeter::ColorPreset)
{
    return { { { 1.0f, 1.0f, 1.0f, 0.5f }, { 1.0f, 1.0f, 1.0f, 0.5f }, { 1.0f, 0.5f, 0.5f, 0.6f } } };
}
} // namespace

LYRLevelMeter::LYRLevelMeter (int sketchId, ColorPreset preset)
    : LYRSketch (sketchId),
      lightColours (lightSetOf (preset)),
      darkColours (darkSetOf (preset)),
      range (LYRLevelMeterRange::of (*info))
{
    target = display = range.minimum;
    setDrawLayer (0, [this] (SkCanvas* canvas) { drawBar (canvas); });
}

LYRLevelMeter::~LYRLevelMeter() = default;

void LYRLevelMeter::advance (float dt)
{
    if (ballistics)
    {
        const float time = display < target ? riseTime : fallTime;
        // The remaining distance shrinks at a pace independent of the frame rate: falling with 250
        // ms at dt = 1/60 s, exp (-4/60) leaves about 94 % of it.
        display = (display - target) * std::exp (-1000.0f / time * dt) + target;
        if (activityOn)
            activity = target >= 0.0f ? (activity - 1.0f) * std::exp (-100.0f * dt) + 1.0f : activity * std::exp (-dt);
    }
    else
    {
        display = target;
    }
    level = levelMeterLevel (*info, display);
    const auto colour = barColour();
    // The level is clamped to 0..1, so the initial -1 in shown makes the first advance mark the
    // bar dirty whatever the value.
    const Shown now { level, colour.red, colour.green, colour.blue, colour.alpha, offset.fX, offset.fY, thickness };
    if (now == shown)
        return;
    shown = now;
    layers[0].redrawState = dirty;
}

void LYRLevelMeter::reset()
{
    // Leaves level and shown alone; the next advance() derives the level from the new display.
    target = display = range.minimum;
}

LYRColourRGBA LYRLevelMeter::barColour() const
{
    const auto& colours = dark ? darkColours : lightColours;
    const auto low = interpolateHSL (colours[0], colours[1], level);
    return interpolateHSL (low, colours[2], activity);
}

void LYRLevelMeter::drawBar (SkCanvas* canvas)
{
    SkPaint paint;
    paint.setAntiAlias (false);
    paint.setColor (barColour().toSkColor());
    if (const auto bar = levelMeterBar (*info, level, thickness, offset))
        canvas->drawRect (*bar, paint);
}
