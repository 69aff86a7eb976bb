/*
 * Draws one frame of the field from the last published record and paragraph, back to front: fill,
 * blurred inner edge, outline, text, selection, underlines and caret. The blink advances by one
 * step per painted caret, so its speed follows the frame rate and it stands still while the field
 * is unfocused or the caret is hidden.
 */
#include "gui/controls/texteditor/KilnTextEditorPainter.h"

#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/lookandfeel/KilnPaints.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkRRect.h"
#include "platform/skia/effects/SkBlurMask.h"
#include "platform/skia/effects/SkMaskFilter.h"

#include <cmath>

namespace
{
constexpr SkColor innerEdgeColour = 0xbf000000;
constexpr float cornerRadius = 2;
constexpr float innerEdgeBlurRadius = 2;
} // namespace

void KilnTextEditorPainter::paint (SkCanvas* canvas)
{
    const Data& shown = data.read();
    const bool focused = scaffold != nullptr && scaffold->focusRelation == 1;

    // The outline is centred on this edge, so the inset leaves room for the outer half of the 2
    // pixel focused stroke.
    auto inner = shown.frame;
    inner.inset (1, 1);
    const auto field = SkRRect::MakeRectXY (inner, cornerRadius, cornerRadius);

    canvas->save();
    canvas->drawRRect (field, KilnPaints::fill (colourOf (fieldColourId)));
    auto innerEdge = KilnPaints::stroke (innerEdgeColour, 0);
    innerEdge.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (innerEdgeBlurRadius)));
    canvas->drawRRect (field, innerEdge);
    canvas->drawRRect (field, focused ? KilnPaints::stroke (colourOf (focusedOutlineColourId), 2)
                                      : KilnPaints::stroke (colourOf (outlineColourId), 1));
    // Clipping starts after the outline, whose outer half it would cut off.
    canvas->clipRRect (field, true);

    // The local pointer keeps the paragraph alive while it is painted, even if a new one is
    // published meanwhile.
    if (const auto line = paragraph.load(); line != nullptr && ! line->isEmpty() && line->getParagraph() != nullptr)
        line->getParagraph()->paint (canvas, shown.offsetX, shown.offsetY);

    // Drawn over the text, so the highlight colour has to be translucent for the text to show
    // through.
    if (! shown.selection.isEmpty())
        canvas->drawRect (shown.selection, KilnPaints::fill (colourOf (highlightColourId)));
    if (! shown.underline.isEmpty())
        canvas->drawPath (shown.underline, KilnPaints::fill (colourOf (textColourId)));

    lastCaretShown = false;
    if (focused && shown.caretVisible)
        paintCaret (canvas, shown);
    canvas->restore();
}

SkColor KilnTextEditorPainter::colourOf (int32_t id) const
{
    return scaffold != nullptr ? scaffold->findColour (id) : 0u;
}

void KilnTextEditorPainter::paintCaret (SkCanvas* canvas, const Data& shown)
{
    // The exchange reads and clears the request in one step, so one arriving later is kept for the
    // next frame.
    if (restartBlinkFlag.exchange (false))
        blinkPhase = 0;
    else
        blinkPhase = std::fmod (blinkPhase + blinkStep, 1.0f);

    lastCaretShown = blinkPhase <= 0.5f;
    auto caretPaint = KilnPaints::fill (colourOf (textColourId));
    if (! lastCaretShown)
        caretPaint.setAlpha (0);
    canvas->drawRect (shown.caret, caretPaint);
}
