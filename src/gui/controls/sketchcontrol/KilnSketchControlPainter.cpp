/*
 * Draws the optional custom step and then two lines of text, value and unit, inside a rounded and
 * possibly rotated rectangle.
 */
#include "gui/controls/sketchcontrol/KilnSketchControl.h"

#include "platform/skia/core/SkRRect.h"

#include <algorithm>

namespace
{
constexpr float textInset = 4.0f;
constexpr float textRaise = 3.0f;
constexpr float unitLineDrop = 11.5f;
constexpr float degreesPerRadian = 57.29577951308232f;
} // namespace

KilnSketchControl::ControlPainter::ControlPainter (const KilnParameterInfo& descriptorRow, float initialValue)
    : Painter (numAnimations, descriptorRow, initialValue)
{
}

void KilnSketchControl::ControlPainter::drawControl (SkCanvas* canvas, const Data& shown)
{
    // Read once, so the custom step and the text follow the same state within a frame.
    const bool isHidden = hidden.load();
    // Runs before the canvas is saved and does not need a drawing rectangle; it has to restore
    // whatever canvas state it changes.
    if (! isHidden && customDraw)
        customDraw (canvas, this);

    const auto r = drawRect.load();
    if (isHidden || ! (r[2] > 0.0f) || ! (r[3] > 0.0f))
        return;

    SkAutoCanvasRestore restore (canvas, true);
    // Comes before the clip so that the clip turns with the text.
    if (const float turn = rotation.load(); turn != 0.0f)
        canvas->rotate (turn * degreesPerRadian, r[0] + r[2] / 2.0f, r[1] + r[3] / 2.0f);
    const float radius = cornerRadius.load();
    canvas->clipRRect (SkRRect::MakeRectXY (SkRect::MakeXYWH (r[0], r[1], r[2], r[3]), radius, radius), SkClipOp::kIntersect, true);

    if (shown.text == nullptr)
        return;
    const SkPoint at { r[0] + textInset, r[1] - textRaise };
    // A rectangle of 40 by 20 leaves 32 by 18 for text; widths under 8 give zero, not a negative
    // size.
    const SkSize size { std::max (r[2] - 2.0f * textInset, 0.0f), std::max (r[3] - 2.0f, 0.0f) };
    shown.text->lines[0].drawInRect (canvas, at, size, 1.0f);
    shown.text->lines[1].drawInRect (canvas, { at.x(), at.y() + unitLineDrop }, size, 1.0f);
}
