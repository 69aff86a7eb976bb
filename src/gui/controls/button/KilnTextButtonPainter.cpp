/*
 * Draws one frame of the button: the shape in colours blended between the state 0 pair and the
 * pair of the other states, then the label on top, scaled by the change animation. paint() derives
 * the blend and the scale from the data record and the animation, then passes them to const
 * helpers. Only onAmount is carried by these methods from one frame to the next. The animations
 * are advanced last, once the frame has been drawn from them.
 */
#include "gui/controls/button/KilnCheckMark.h"
#include "gui/controls/button/KilnTextButton.h"

#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "gui/foundation/lookandfeel/KilnPaints.h"
#include "platform/skia/core/SkRRect.h"
#include "platform/skia/effects/SkBlurMask.h"
#include "platform/skia/effects/SkImageFilters.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float buttonPi = 3.14159265358979f;
constexpr int32_t checkBoxOutline = 0x01000205;
constexpr int32_t checkBoxFocusedOutline = 0x01000206;
constexpr int32_t checkMarkColour = 0x01006502;
// Black at alpha 0x2b, which is 43 of 255 or about 17 %.
constexpr SkColor labelShadowColour = 0x2b000000;

uint32_t interpolated (uint32_t from, uint32_t to, float proportion)
{
    return juce::Colour (from).interpolatedWith (juce::Colour (to), proportion).getARGB();
}

uint32_t overlaid (uint32_t base, uint32_t overlay)
{
    // The overlay's own alpha decides its strength; a fully transparent overlay leaves the base as
    // it is.
    return juce::Colour (base).overlaidWith (juce::Colour (overlay)).getARGB();
}

/** The swell of the label at position p of the change animation. */
float pulseAt (float p)
{
    // The inner sine runs from 0 to 1 and the outer one turns that into a single rise and fall.
    // The result is 0 at p = 0, peaks at 1 for p = 1/3 (the inner sine is then 0.5) and is back at
    // 0 for p = 1, so the label swells quickly and settles more slowly.
    return std::sin (std::sin (p * buttonPi / 2.0f) * buttonPi);
}

/** The layer paint of a label drawn at alpha a, with its soft shadow when shadowed. */
SkPaint labelLayerPaint (float alpha, bool shadowed)
{
    SkPaint paint;
    paint.setAlpha (KilnColourBytes::fromUnit (alpha));
    if (shadowed)
    {
        const float sigma = SkBlurMask::ConvertRadiusToSigma (1.0f);
        // With an offset of zero the shadow is an even halo, and the filter draws the label itself
        // over it.
        paint.setImageFilter (SkImageFilters::DropShadow (0, 0, sigma, sigma, labelShadowColour, nullptr));
    }
    return paint;
}

SkRect elementListBounds (const KilnDrawingElementList& list)
{
    // join() replaces an empty rectangle by the first non-empty bounds, so the origin is not
    // pulled into the union. A list without elements gives a size of zero.
    SkRect united = SkRect::MakeEmpty();
    for (const auto& element : list.elements)
        united.join (element.getBounds());
    return united;
}
} // namespace

KilnTextButton::Painter::Painter() : KilnPainterBase (2)
{
}

void KilnTextButton::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const Data& shown = data.read();
    const float width = float (scaffold->bounds.width), height = float (scaffold->bounds.height);

    const auto& change = animations[changeAnimation];
    const bool changing = change.active.load() && change.progress.load() < 1.0f;
    const float pulse = change.active.load() ? pulseAt (change.progress.load()) : 0.0f;
    // With a pulseAmount of 0.1 the scale peaks at 1.1. An idle animation gives exactly 1, which
    // drawLabel() relies on to skip the scaling of a paragraph.
    const float scale = 1.0f + pulse * shown.pulseAmount;

    const float target = shown.on ? 1.0f : 0.0f;
    // While the change runs, the amount moves on from the value of the last frame. Otherwise it
    // takes the target at once, so a state set without animation shows its colours immediately.
    onAmount = changing ? change.smooth (onAmount, target) : target;

    drawShape (canvas, shown, width, height, std::clamp (onAmount, 0.0f, 1.0f));
    drawLabel (canvas, shown, width, height, scale);
    advanceAnimations();
}

void KilnTextButton::Painter::drawShape (SkCanvas* canvas, const Data& shown, float width, float height, float on) const
{
    uint32_t fill = interpolated (scaffold->findColour (fillOff), scaffold->findColour (fillOn), on);
    uint32_t outline = interpolated (scaffold->findColour (outlineOff), scaffold->findColour (outlineOn), on);
    // Keyboard focus gets the same overlay as hovering, so either one is enough and both together
    // do not add up.
    if (shown.hovered || scaffold->focusRelation == 1)
    {
        fill = overlaid (fill, scaffold->findColour (hoverFill));
        outline = overlaid (outline, scaffold->findColour (hoverOutline));
    }

    switch (shown.shape)
    {
        case rectangle: canvas->drawRect (SkRect::MakeWH (width, height), KilnPaints::fill (fill)); break;
        case roundedRectangle:
            canvas->drawRRect (SkRRect::MakeRectXY (SkRect::MakeWH (width, height), 2, 2), KilnPaints::fill (fill));
            // A stroke is centred on its path, so the inset of half a pixel keeps the 1 pixel
            // outline inside the bounds.
            if (shown.outlined)
                canvas->drawRRect (SkRRect::MakeRectXY (SkRect::MakeWH (width, height).makeInset (0.5f, 0.5f), 2, 2),
                                   KilnPaints::stroke (outline, 1));
            break;
        case circle:
        {
            canvas->drawCircle (width / 2, height / 2, width / 2, KilnPaints::fill (fill));
            if (shown.outlined)
            {
                // For a width of 20 this gives w = 19.5: the centre stays at 9.75 + 0.25 = 10 and
                // the radius shrinks from 10 to 9.75. The clamp keeps the radius from going
                // negative on a tiny button.
                const float w = std::max (width - 0.5f, 0.0f), h = std::max (height - 0.5f, 0.0f);
                canvas->drawCircle (w / 2 + 0.25f, h / 2 + 0.25f, w / 2, KilnPaints::stroke (outline, 1));
            }
            break;
        }
        // The fill and outline worked out above are not used here, as the check box looks up its
        // own colours; hovering therefore does not change it.
        default: drawCheckBox (canvas, shown, width, height); break;
    }
}

void KilnTextButton::Painter::drawCheckBox (SkCanvas* canvas, const Data& shown, float, float height) const
{
    // The side stops growing at a height of 20, where it is 15 x 1.1 = 16.5. At a height of 16 it
    // is 12 x 1.1 = 13.2, which puts top at 1.4.
    const float side = std::min (15.0f, 0.75f * height) * 1.1f;
    const float top = (height - side) / 2;
    if (shown.outlined)
    {
        const bool focused = scaffold->focusRelation == 1;
        const SkRect box = SkRect::MakeLTRB (0.5f, top, 0.5f + side, top + side);
        canvas->drawRRect (SkRRect::MakeRectXY (box, 2, 2),
                           KilnPaints::stroke (scaffold->findColour (focused ? checkBoxFocusedOutline : checkBoxOutline), focused ? 2.0f : 1.0f));
    }
    // The mark follows the state itself and not onAmount, so it appears and disappears without a
    // fade.
    if (shown.on)
        canvas->drawPath (checkMarkPath (top, side), KilnPaints::fill (scaffold->findColour (checkMarkColour)));
}

void KilnTextButton::Painter::drawLabel (SkCanvas* canvas, const Data& shown, float width, float height, float scale) const
{
    const auto shownLabel = label.load();
    if (shownLabel == nullptr)
        return;

    SkAutoCanvasRestore restoreLayer (canvas, true);
    const float alpha = shown.opacity * shown.brightness;
    // The layer makes the label fade and cast its shadow as one picture, so overlapping parts do
    // not show through each other. A fully opaque label without shadow skips the cost of it.
    if (alpha != 1.0f || shown.shadowed)
    {
        const SkPaint layer = labelLayerPaint (alpha, shown.shadowed);
        canvas->saveLayer (nullptr, &layer);
    }
    SkAutoCanvasRestore restoreOffset (canvas, true);
    canvas->translate (shown.labelOffsetX, shown.labelOffsetY);

    if (shownLabel->textLine != nullptr)
    {
        shownLabel->textLine->drawInRect (canvas, { 0, 0 }, { width, height }, scale);
    }
    else if (shownLabel->elements != nullptr)
    {
        const SkRect bounds = elementListBounds (*shownLabel->elements);
        // Centres the scaled size: a width of 40, bounds 20 wide and a scale of 1.1 give 20 - 11 =
        // 9. Only the size of the bounds is used, so the elements are expected to start at the
        // origin.
        canvas->translate (width / 2 - scale * bounds.width() / 2, height / 2 - scale * bounds.height() / 2);
        canvas->scale (scale, scale);
        shownLabel->elements->draw (canvas);
    }
    else if (shownLabel->paragraph != nullptr)
    {
        if (scale != 1.0f)
        {
            // Scales about the middle of the button: the last translation acts on the drawing
            // first, so the centre point stays in place while the paragraph swells around it.
            canvas->translate (width / 2, height / 2);
            canvas->scale (scale, scale);
            canvas->translate (-width / 2, -height / 2);
        }
        shownLabel->paragraph->paint (canvas, 1, 1, SkRect::MakeWH (width, height));
    }
}
