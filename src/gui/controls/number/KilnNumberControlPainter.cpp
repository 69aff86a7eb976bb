/*
 * Draws the number box from the data handed to the painter, in one of three layouts. Each frame
 * first moves the smoothed value towards the target and then draws from it, so bar, line and dot
 * agree. The separate bar style is drawn without a clip and returns early; the other two are
 * clipped to the box's rounded shape. In the level bar layout the text goes on last, over the
 * tinted bar and the mark.
 */
#include "gui/controls/number/KilnNumberControl.h"

#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "gui/foundation/lookandfeel/KilnPaints.h"
#include "platform/skia/core/SkRRect.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr U8CPU barAlpha = 38;
constexpr U8CPU separateBarAlpha = 217;
constexpr U8CPU horizontalMarkAlpha = 204;
constexpr U8CPU verticalMarkAlpha = 178;

SkRect rectOf (const KilnRectF& r)
{
    return SkRect::MakeXYWH (r.x, r.y, r.width, r.height);
}

// Null means that there is no text yet; callers then leave out the text or the gap around it.
const KilnShapedTextLine* valueLineOf (const KilnControl::Painter::Data& shown)
{
    return shown.text != nullptr ? &shown.text->lines[0] : nullptr;
}

void drawValueText (SkCanvas* canvas, const KilnControl::Painter::Data& shown, const SkRect& area)
{
    if (const auto* line = valueLineOf (shown))
        line->drawInRect (canvas, { area.x(), area.y() }, { area.width(), area.height() }, 1.0f);
}
} // namespace

KilnNumberControl::ControlPainter::ControlPainter (const KilnParameterInfo& descriptorRow, float initialValue)
    : Painter (numAnimations, descriptorRow, initialValue),
      box (descriptorRow.activeArea),
      vertical (! descriptorRow.dragHorizontal),
      shownValue (initialValue)
{
}

void KilnNumberControl::ControlPainter::drawControl (SkCanvas* canvas, const Data& shown)
{
    // Must run before the drawing helpers, which read shownValue; the clamp keeps the bar's end
    // inside the box.
    shownValue = std::clamp (animations.at (valueChange).smooth (shownValue, shown.value), 0.0f, 1.0f);
    const uint32_t colour = parameterColour (shown.colourScheme);

    if (descriptor->drawStyle == separateBarStyle)
    {
        drawSeparateBar (canvas, shown, colour);
        return;
    }

    SkAutoCanvasRestore restoreClip (canvas, true);
    canvas->clipRRect (SkRRect::MakeRectXY (rectOf (box), descriptor->cornerRadius, descriptor->cornerRadius), SkClipOp::kIntersect, true);
    if (descriptor->drawStyle == textOnlyStyle)
        drawValueText (canvas, shown, SkRect::MakeXYWH (box.x + 2.0f, box.y, box.width - 4.0f, box.height));
    else
        drawLevelBar (canvas, shown, colour);
}

void KilnNumberControl::ControlPainter::drawSeparateBar (SkCanvas* canvas, const Data& shown, uint32_t colour) const
{
    // Both parts are placed from the box's middle. In a box 40 high the text fills 4 to 16 and the
    // bar 24 to 30, which leaves 8 pixels between them.
    canvas->drawRect (SkRect::MakeXYWH (box.x, box.y + box.height / 2.0f + 4.0f, shownValue * box.width, 6.0f),
                      KilnPaints::fill (colour, separateBarAlpha));
    drawValueText (canvas, shown, SkRect::MakeXYWH (box.x, box.y + box.height / 2.0f - 16.0f, box.width, 12.0f));
}

void KilnNumberControl::ControlPainter::drawLevelBar (SkCanvas* canvas, const Data& shown, uint32_t colour) const
{
    // A vertical bar grows from the bottom: at 0.25 in a box 100 high its top edge lies 75 pixels
    // down.
    const SkRect bar = vertical ? SkRect::MakeLTRB (box.x, box.y + (1.0f - shownValue) * box.height, box.right(), box.bottom())
                                : SkRect::MakeLTRB (box.x, box.y, box.x + shownValue * box.width, box.bottom());
    canvas->drawRect (bar, KilnPaints::fill (colour, barAlpha));
    drawLevelMark (canvas, shown, colour);
    drawValueText (canvas, shown, rectOf (box));
}

void KilnNumberControl::ControlPainter::drawLevelMark (SkCanvas* canvas, const Data& shown, uint32_t colour) const
{
    // Limits the cut-out below to this method. Without the restore, the value text that
    // drawLevelBar draws next would be clipped away by it.
    SkAutoCanvasRestore restoreCut (canvas, true);
    // The bounds are read only after the acquire load finds the line ready; until then the mark is
    // drawn without a gap.
    if (const auto* line = valueLineOf (shown); line != nullptr && line->ready.load (std::memory_order_acquire))
    {
        const SkRect text = line->boundsInRect ({ box.x, box.y }, { box.width, box.height });
        const SkRect around = text.makeOutset (4.0f, vertical ? 3.0f : 2.0f);
        canvas->clipRRect (SkRRect::MakeRectXY (around, 2.0f, 2.0f), SkClipOp::kDifference, true);
    }

    // The dot has radius 2 at the middle of the range and grows to 4 at both ends; at 0.25 it is
    // about 3.4. The absolute value keeps the root's argument from going negative.
    const float radius = 2.0f + 2.0f * std::sqrt (std::abs (1.0f - 2.0f * shownValue));
    // Line and dot share one path so that their overlap is filled once; two translucent fills
    // would show a darker patch there.
    SkPath mark;
    if (vertical)
    {
        const float top = box.y + (1.0f - shownValue) * box.height;
        mark.addRect (SkRect::MakeXYWH (box.x, top - 0.5f, box.width, 1.0f));
        mark.addCircle (box.x + box.width / 2.0f, top, radius);
    }
    else
    {
        const float end = box.x + shownValue * box.width;
        mark.addRect (SkRect::MakeXYWH (end - 0.5f, box.y, 1.0f, box.height));
        mark.addCircle (end, box.y + box.height / 2.0f, radius);
    }
    canvas->drawPath (mark, KilnPaints::fill (colour, vertical ? verticalMarkAlpha : horizontalMarkAlpha));
}
