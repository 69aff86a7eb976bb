/*
 * Draws the backdrop of the range control and the band between its two thumbs on the render
 * thread, from the newest record in the data mover. The lower parameter's layers go down first, so
 * the band, its edges and the connectors lie over them. The colours of these three all derive from
 * the record's one colour.
 */
#include "gui/controls/slider/KilnRangeControl.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
constexpr float connectorInset = 1.0f / 32768.0f; ///< 2^-15 pixel
constexpr float connectorWidth = 2.0f;

/** `base` with `top` drawn over it (JUCE's overlay), then given `alpha`. */
uint32_t overlaid (uint32_t base, uint32_t top, juce::uint8 alpha)
{
    // withAlpha replaces the alpha of the mix, so the overlay only shifts the colour and the
    // result has exactly the alpha given.
    return juce::Colour (base).overlaidWith (juce::Colour (top)).withAlpha (alpha).getARGB();
}

uint32_t overlaid (uint32_t base, uint32_t top)
{
    return juce::Colour (base).overlaidWith (juce::Colour (top)).getARGB();
}

SkPaint rangePaint (uint32_t colour, SkPaint::Style style, float width)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (colour);
    paint.setStyle (style);
    paint.setStrokeWidth (width);
    return paint;
}
} // namespace

KilnRangeControl::Painter::Painter (std::shared_ptr<KilnControl::Painter> lowerParameterPainter)
    : lowerPainter (std::move (lowerParameterPainter))
{
}

void KilnRangeControl::Painter::paint (SkCanvas* canvas)
{
    const Data& shown = data.read();
    if (lowerPainter != nullptr)
    {
        KilnControl::Painter::Data layers;
        layers.language = shown.language;
        layers.colourScheme = shown.colourScheme;
        layers.hoverMarkers = shown.hoverMarkers;
        try
        {
            lowerPainter->drawDrawingLayers (canvas, layers);
        }
        catch (const std::out_of_range&)
        {
            // The lower control reports a missing drawing entry when it paints.
        }
    }

    const SkRect band = SkRect::MakeLTRB (shown.left, shown.top, shown.right, shown.bottom);
    canvas->drawRect (band, rangePaint (overlaid (shown.colour, 0x80ffffffu, 0x40), SkPaint::kFill_Style, 0.0f));

    // Width 0 is Skia's hairline, one device pixel at any canvas scale.
    const auto edges = rangePaint (overlaid (shown.colour, 0x40ffffffu, 0x59), SkPaint::kStroke_Style, 0.0f);
    canvas->drawLine (band.left(), band.top(), band.right(), band.top(), edges);
    canvas->drawLine (band.left(), band.bottom(), band.right(), band.bottom(), edges);

    const auto connectors = rangePaint (overlaid (shown.colour, 0x59808080u), SkPaint::kStroke_Style, connectorWidth);
    // Each connector starts at the band edge farther from its own thumb, so it also spans the
    // band's height.
    canvas->drawLine (band.left() + connectorInset, band.bottom(), shown.lowerX, shown.lowerY, connectors);
    canvas->drawLine (band.right() - connectorInset, band.top(), shown.upperX, shown.upperY, connectors);
}
