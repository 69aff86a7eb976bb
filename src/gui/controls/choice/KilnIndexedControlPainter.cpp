/*
 * Draws the control in layers: arrows for the two arrow classes, then the body, then the label on
 * top. drawControl turns the normalised value into a list index and the step flash into two
 * amounts, a pulse that swells the body and the label and an on amount that fades the body's fill.
 * The label elements, the laid-out value string and the arrow hover amounts are kept between
 * frames, while the hovered arrow comes in through an atomic. A value outside the normalised range
 * still gets its body but no label.
 */
#include "gui/controls/choice/KilnIndexedControl.h"
#include "processor/parameters/KilnUTF8.h"

#include "gui/controls/base/KilnValueLabels.h"
#include "processor/parameters/KilnUTF8.h"
#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/text/KilnTypefaces.h"
#include "platform/skia/core/SkRRect.h"
#include "platform/skia/effects/SkBlurMask.h"
#include "platform/skia/effects/SkMaskFilter.h"
#include "product/KilnFontId.h"
#include "product/KilnParameterConversions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float arrowGlyphSize = 18.0f;
// Both code points lie in Unicode's private use area, so they have a shape just in a font that
// defines them, here the symbols font chosen in drawArrow.
constexpr SkUnichar downArrowGlyph = 0xE80C;
constexpr SkUnichar upArrowGlyph = 0xE80D;
constexpr uint32_t textOutline = 0xff111111; // with width 0: no outline
constexpr float arrowColumnWidth = 4.0f;
constexpr int32_t arrowsBesideButton = 3;
constexpr int32_t arrowsInsideButton = 13;
constexpr int32_t halvesClass = 1;
constexpr float flashGrowth = 3.0f;
constexpr float labelPulseGrowth = 0.15f;
constexpr float labelDisabledFade = 0.25f;
constexpr float valueStringSize = 14.0f;
constexpr int32_t centred = 1;
constexpr float styleEightDarkening = 0.71428573f;

SkPaint indexedPaint (uint32_t colour, float alpha, SkPaint::Style style = SkPaint::kFill_Style)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (KilnColourBytes::withAlpha (colour, alpha));
    paint.setStyle (style);
    paint.setStrokeWidth (1.0f);
    return paint;
}

uint32_t scaledComponents (uint32_t colour, float factor)
{
    // Each colour byte is scaled and rounded on its own while alpha is kept: with
    // styleEightDarkening, 112 becomes 80 and 255 becomes 182. The factor must stay between 0 and
    // 1, or a result above 255 would spill into the neighbouring byte.
    const auto scaled = [&] (int shift) { return static_cast<uint32_t> (std::lround (static_cast<float> ((colour >> shift) & 0xff) * factor)) << shift; };
    return (colour & 0xff000000u) | scaled (16) | scaled (8) | scaled (0);
}

/** The union of the elements' extents (their stated bounds, or their paths'). */
SkRect labelExtent (const KilnDrawingElementList& label)
{
    // join ignores empty rectangles, so the empty start does not pull the origin into the result.
    SkRect all = SkRect::MakeEmpty();
    for (const auto& element : label.elements)
        all.join (element.getBounds());
    return all;
}
} // namespace

KilnIndexedControl::ControlPainter::ControlPainter (const KilnParameterInfo& descriptorRow, float initialValue, KilnRectF buttonRect)
    : Painter (numAnimations, descriptorRow, initialValue),
      button (buttonRect)
{
}

void KilnIndexedControl::ControlPainter::drawControl (SkCanvas* canvas, const Data& shown)
{
    const bool onTheList = shown.value >= 0.0f && shown.value <= 1.0f; // NaN is not
    // Rounding comes before the cast because a conversion may land just under a whole number:
    // 1.9999 has to become index 2, not 1. Off the list both steps are skipped, which also keeps
    // NaN away from the int cast.
    const float plain = onTheList ? std::round (parameterFromNormalised (static_cast<unsigned> (descriptor->index), shown.value)) : -1.0f;
    const int index = onTheList ? static_cast<int> (plain) : -1;
    const uint32_t colour = parameterColour (shown.colourScheme);

    if (descriptor->controlClass == arrowsBesideButton || descriptor->controlClass == arrowsInsideButton)
        drawArrows (canvas, colour);

    const auto& flash = animations.at (stepFlash);
    const bool flashing = flash.active.load();
    // Without a flash, progress rests at 1 and pulse at 0, the same values a finished flash ends
    // on, so nothing jumps when it stops. The pulse is half a sine wave: 0 at the start, 1 halfway
    // and 0 at the end.
    const float progress = flashing ? flash.progress.load() : 1.0f;
    const float pulse = flashing ? std::sin (std::numbers::pi_v<float> * progress) : 0.0f;
    float onAmount = index > 0 ? 1.0f : 0.0f;
    // A momentary control fades instead of switching: a quarter of the way through the flash, the
    // on amount is 0.5 after a press and about 0.87 after a release. At rest, progress 1 gives
    // exactly 1 or 0.
    if (descriptor->momentary != 0)
        onAmount = std::sqrt (index != 0 ? progress : 1.0f - progress);

    drawBody (canvas, colour, pulse, onAmount);
    drawLabel (canvas, shown, index, colour, pulse);
}

void KilnIndexedControl::ControlPainter::drawArrows (SkCanvas* canvas, uint32_t colour)
{
    const bool beside = descriptor->controlClass == arrowsBesideButton;
    const float x = button.x, right = button.right();
    // For a button from x 100 to 140, the columns beside it are 90 to 94 and 146 to 150, a gap of
    // 6 on both sides. Inside it they are 104 to 108 and 132 to 136, 4 in from the edges.
    const float downLeft = beside ? x - 10.0f : x + 4.0f;
    const float upLeft = beside ? right + 6.0f : right - 8.0f;
    drawArrow (canvas, downArrow, SkRect::MakeXYWH (downLeft, button.y, arrowColumnWidth, button.height), colour);
    drawArrow (canvas, upArrow, SkRect::MakeXYWH (upLeft, button.y, arrowColumnWidth, button.height), colour);
}

void KilnIndexedControl::ControlPainter::drawArrow (SkCanvas* canvas, Arrow arrow, const SkRect& column, uint32_t colour)
{
    // A reference into the map, so the smoothed amount is stored and the next frame goes on from
    // it.
    float& hover = arrowHover[arrow];
    hover = std::clamp (animations.at (freeForKinds).smooth (hover, hoveredArrow.load() == arrow ? 1.0f : 0.0f), 0.0f, 1.0f);

    const SkFont font (KilnTypefaces::shared().typefaceForFontId (KilnFontId::symbols), arrowGlyphSize);
    SkPath outline;
    if (! font.getPath (font.unicharToGlyph (arrow == upArrow ? upArrowGlyph : downArrowGlyph), &outline) || outline.isEmpty())
        return;

    const SkRect ink = outline.getBounds();
    const float scale = 1.0f + 0.5f * hover;
    SkAutoCanvasRestore restore (canvas, true);
    // The last call acts on the path first: the glyph's ink is centred on the origin, scaled there
    // and then moved to the column's middle. Another order would make the arrow drift as it grows.
    // At hover 0.5 the scale is 1.25 and the alpha amount 0.625.
    canvas->translate (column.centerX(), column.centerY());
    canvas->scale (scale, scale);
    canvas->translate (-ink.centerX(), -ink.centerY());
    canvas->drawPath (outline, indexedPaint (colour, 0.25f + 0.75f * hover));
}

void KilnIndexedControl::ControlPainter::drawBody (SkCanvas* canvas, uint32_t colour, float pulse, float onAmount) const
{
    // The growth applies to all four sides, so at full pulse a button 40 wide is drawn 46 wide
    // around the same centre.
    const float grow = flashGrowth * pulse;
    const SkRect rect = SkRect::MakeXYWH (button.x - grow, button.y - grow, button.width + 2.0f * grow, button.height + 2.0f * grow);
    const SkRRect body = SkRRect::MakeRectXY (rect, descriptor->cornerRadius, descriptor->cornerRadius);
    const bool momentary = descriptor->momentary != 0;
    const bool list = descriptor->controlClass == halvesClass;
    const auto outline = [&] (float alpha) { canvas->drawRRect (body, indexedPaint (colour, alpha, SkPaint::kStroke_Style)); };
    const auto fill = [&] (float alpha) { canvas->drawRRect (body, indexedPaint (colour, alpha)); };

    switch (descriptor->drawStyle)
    {
        case 1:
            // Momentary is tested before the class, so a momentary control of class 1 takes this
            // branch.
            if (momentary)
            {
                outline (128.0f / 255.0f);
                fill (0.3f * onAmount);
            }
            else if (list)
            {
                fill (onAmount);
                // Without the momentary fade the on amount is exactly 0 or 1, so the comparison is
                // reliable: the off state shows a faint outline, the on state the full fill.
                if (onAmount == 0.0f)
                    outline (38.0f / 255.0f);
            }
            else
            {
                outline (128.0f / 255.0f);
            }
            break;
        case 2:
            if (list)
            {
                // Outline and fill trade places: an on amount of 0.5 gives an outline of 0.25 and
                // a fill of 0.5.
                outline ((1.0f - onAmount) * 0.5f);
                fill (onAmount);
            }
            else
            {
                fill (1.0f);
            }
            break;
        case 3:
        {
            fill (1.0f);
            auto edge = indexedPaint (0xff000000u, 43.0f / 255.0f, SkPaint::kStroke_Style);
            edge.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (0.5f)));
            canvas->drawRRect (body, edge);
            break;
        }
        case 4:
            if (list && onAmount != 0.0f)
                fill (onAmount);
            break;
        case 8:
            if (list)
                canvas->drawRRect (body, indexedPaint (onAmount != 0.0f ? scaledComponents (colour, styleEightDarkening) : colour, 1.0f));
            break;
        case 11:
            if (momentary)
            {
                outline (64.0f / 255.0f);
                fill (0.3f * onAmount);
            }
            break;
        // Styles without a case draw no body, leaving the label or value string on its own.
        default: break;
    }
}

void KilnIndexedControl::ControlPainter::drawLabel (SkCanvas* canvas, const Data& shown, int index, uint32_t colour, float pulse)
{
    if (index < 0)
        return; // a value off the list has no label
    // exchange reads and clears the flag in one step, so a change flagged while the label loads is
    // picked up on the next frame. The return above leaves the flag set until there is a value on
    // the list.
    if (contentChanged.exchange (false) && drawing != nullptr)
        label = loadValueLabelElements (*drawing, static_cast<unsigned> (descriptor->index), index, shown.language,
                                        shown.colourScheme == KilnColourSchemes::dark);
    if (label.empty())
    {
        drawValueString (canvas, index, colour);
        return;
    }

    const SkRect extent = labelExtent (label);
    const float scale = 1.0f + labelPulseGrowth * pulse;
    const float centreX = button.x + button.width / 2.0f, centreY = button.y + button.height / 2.0f;
    SkAutoCanvasRestore restore (canvas, true);
    canvas->translate (centreX, centreY);
    canvas->scale (scale, scale);
    canvas->translate (-extent.width() / 2.0f, -extent.height() / 2.0f);
    // A fully disabled control keeps 0.75 of the label's opacity.
    label.alpha = 1.0f - labelDisabledFade * shown.disabledAmount;
    label.draw (canvas);
}

void KilnIndexedControl::ControlPainter::drawValueString (SkCanvas* canvas, int index, uint32_t colour)
{
    if (static_cast<size_t> (index) >= descriptor->valueStrings.size())
        return;
    // The paragraph is laid out again just for a new index or colour; the width needs no check
    // because button is const. The initial index of -1 forces the first layout.
    if (index != valueStringIndex || colour != valueStringColour)
    {
        valueStringIndex = index;
        valueStringColour = colour;
        const auto text = juceStringFromLatin1 (descriptor->valueStrings[static_cast<size_t> (index)]).toStdString();
        valueString.buildParagraph (false);
        // The text is made opaque whatever alpha the parameter colour carries.
        valueString.addText (text, KilnTextStyle (KilnFontId::textRegular, colour | 0xff000000u, centred, textOutline, 0, valueStringSize));
        valueString.layout (button.width);
    }
    valueString.paint (canvas, centred, centred, SkRect::MakeXYWH (button.x, button.y, button.width, button.height));
}
