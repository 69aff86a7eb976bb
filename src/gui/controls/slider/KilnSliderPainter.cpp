/*
 * Draws the slider's thumb on the render thread: the shadow, the body, then the value text or, in
 * besideTextStyle, a text with a line next to it. drawControl reads the thumb box and the slider
 * height from atomics that the slider fills, builds the rounded shape once and hands it to the
 * helpers. The shape stays in untransformed coordinates; the canvas carries the tilt or the range
 * offset.
 */
#include "gui/controls/slider/KilnSlider.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnPaints.h"
#include "platform/skia/core/SkRRect.h"
#include "platform/skia/effects/SkBlurMask.h"
#include "platform/skia/effects/SkMaskFilter.h"

#include <algorithm>

namespace
{
constexpr int outlinedStyle = 1;
constexpr U8CPU plainShadowAlpha = 38;
constexpr float plainShadowRadius = 6.0f;
constexpr U8CPU outlinedShadowAlpha = 26;
constexpr U8CPU shownValueShadowDark = 178;
constexpr U8CPU shownValueShadowLight = 71;
constexpr float shownValueShadowRadius = 2.0f;
constexpr U8CPU outlinedAlpha = 191;
constexpr float besideLineWidth = 3.0f;
constexpr float besideLineStart = 8.25f;
constexpr float besideLineGap = 4.0f;

SkMatrix skMatrixOf (const KilnAffine& t)
{
    // SkMatrix::MakeAll takes rows, while a and b form the first column, so b comes fourth; the
    // last row 0, 0, 1 keeps the transform affine.
    return SkMatrix::MakeAll (t.a, t.c, t.tx, t.b, t.d, t.ty, 0, 0, 1);
}

/** The look and feel's main-area colour of a scheme: the fill of an outlined thumb. */
uint32_t mainAreaColour (int scheme)
{
    for (const auto& [id, argb] : KilnColourSchemes::schemeColours (scheme))
        if (id == KilnColourIds::mainArea)
            return argb;
    // A scheme without a mainArea entry gets opaque black.
    return 0xff000000u;
}

const KilnShapedTextLine* sliderValueLine (const KilnControl::Painter::Data& shown)
{
    return shown.text != nullptr ? &shown.text->lines[0] : nullptr;
}

float textWidthOf (const KilnShapedTextLine& line)
{
    // An empty rectangle will do, as only the width is used and not the position.
    return line.boundsInRect ({ 0.0f, 0.0f }, { 0.0f, 0.0f }).width();
}
} // namespace

KilnSlider::ControlPainter::ControlPainter (const KilnParameterInfo& descriptorRow, const KilnSliderGeometry& sliderGeometry,
                                            float initialValue)
    : Painter (numAnimations, descriptorRow, initialValue),
      geometry (sliderGeometry)
{
}

void KilnSlider::ControlPainter::drawControl (SkCanvas* canvas, const Data& shown)
{
    // One load gives four values of the same layout, so a new x cannot meet an old width.
    const auto r = thumb.load();
    const KilnThumbBox box { r[0], r[1], r[2], r[3] };
    const uint32_t colour = parameterColour (shown.colourScheme);
    const SkRRect shape = SkRRect::MakeRectXY (SkRect::MakeXYWH (box.x, box.y, box.width, box.height), geometry.cornerRadius,
                                               geometry.cornerRadius);
    SkPath outline;
    outline.addRRect (shape);

    // Restoring to this count at the end undoes the transform even if a helper leaves a save open.
    const int entryCount = canvas->getSaveCount();
    canvas->save();
    canvas->concat (skMatrixOf (thumbTransform (geometry, box, sliderHeight.load(), true)));
    canvas->save();
    drawShadow (canvas, outline, colour, shown.colourScheme);
    canvas->restore();
    drawBody (canvas, shape, colour, shown.colourScheme);
    if (geometry.style == KilnSliderGeometry::besideTextStyle)
        drawTextBeside (canvas, shown, box);
    else
        drawValueText (canvas, shown, box, shape);
    canvas->restoreToCount (entryCount);
}

void KilnSlider::ControlPainter::drawShadow (SkCanvas* canvas, const SkPath& shape, uint32_t colour, int scheme) const
{
    SkPaint shadow;
    switch (geometry.style)
    {
        case KilnSliderGeometry::besideTextStyle: return;
        case outlinedStyle: shadow = KilnPaints::fill (colour, outlinedShadowAlpha); break;
        case KilnSliderGeometry::shownValueStyle:
            shadow = KilnPaints::fill (SK_ColorBLACK, scheme == KilnColourSchemes::dark ? shownValueShadowDark : shownValueShadowLight);
            shadow.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (shownValueShadowRadius)));
            break;
        default:
            shadow = KilnPaints::fill (SK_ColorBLACK, plainShadowAlpha);
            shadow.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (plainShadowRadius)));
            break;
    }
    canvas->drawPath (shape, shadow);
}

void KilnSlider::ControlPainter::drawBody (SkCanvas* canvas, const SkRRect& shape, uint32_t colour, int scheme) const
{
    if (geometry.style == KilnSliderGeometry::besideTextStyle)
        return;
    if (geometry.style != outlinedStyle)
    {
        canvas->drawRRect (shape, KilnPaints::fill (colour, 255));
        return;
    }
    // The fill below is translucent (191 of 255, about 75 %), so what already lies under the
    // thumb, the shadow included, is erased first or it would show through. The fill comes after
    // the stroke and covers its inner half, which leaves the outer half pixel as the clear
    // outline.
    SkPaint clear = KilnPaints::fill (0, 255);
    clear.setBlendMode (SkBlendMode::kClear);
    canvas->drawRRect (shape, clear);
    SkPaint stroke = KilnPaints::fill (colour, outlinedAlpha);
    stroke.setStyle (SkPaint::kStroke_Style);
    stroke.setStrokeWidth (1.0f);
    canvas->drawRRect (shape, stroke);
    canvas->drawRRect (shape, KilnPaints::fill (mainAreaColour (scheme), outlinedAlpha));
}

void KilnSlider::ControlPainter::drawValueText (SkCanvas* canvas, const Data& shown, const KilnThumbBox& box, const SkRRect& shape) const
{
    const auto* line = sliderValueLine (shown);
    if (line == nullptr)
        return;
    const float textWidth = textWidthOf (*line);
    if (geometry.style == KilnSliderGeometry::shownValueStyle)
    {
        // While the thumb grows from its small size the text is held back until it fits, rather
        // than clipped.
        if (showValue.load() && box.width >= textWidth)
            line->drawInRect (canvas, { box.x, box.y }, { box.width, box.height }, 1.0f);
        return;
    }
    if (textWidth <= box.width)
    {
        line->drawInRect (canvas, { box.x, box.y }, { box.width, box.height }, 1.0f);
        return;
    }
    // Too wide: clipped to the thumb, centred on it.
    SkAutoCanvasRestore restoreClip (canvas, true);
    canvas->clipRRect (shape, SkClipOp::kIntersect, true);
    // A text of 30 in a thumb of 24 has an excess of 6: the rectangle starts 3 pixels left of the
    // thumb and is 30 wide, so both ends are cut equally.
    const float excess = textWidth - box.width;
    line->drawInRect (canvas, { box.x - excess / 2.0f, box.y }, { textWidth, box.height }, 1.0f);
}

void KilnSlider::ControlPainter::drawTextBeside (SkCanvas* canvas, const Data& shown, const KilnThumbBox& box) const
{
    const float width = std::max (0.0f, geometry.track.right());
    float textWidth = 0.0f;
    if (const auto* line = sliderValueLine (shown))
    {
        textWidth = textWidthOf (*line);
        line->drawInRect (canvas, { box.x, box.y }, { width, box.height }, 1.0f);
    }
    const float y = box.centreY() - 0.5f;
    const uint32_t textColour = KilnControl::valueTextColour (*descriptor, shown.colourScheme, shown.dimmed);
    // The alpha is a separate argument, so the colour's own top byte is passed on and a
    // translucent text colour gives an equally translucent line.
    SkPaint stroke = KilnPaints::fill (textColour, static_cast<U8CPU> (textColour >> 24));
    stroke.setStyle (SkPaint::kStroke_Style);
    stroke.setStrokeWidth (besideLineWidth);
    // With box.x = 0, a width of 100 and a text of 30, the line runs from 8.25 to 66; without a
    // text it ends at 96.
    canvas->drawLine (box.x + besideLineStart, y, box.x + width - textWidth - besideLineGap, y, stroke);
}
