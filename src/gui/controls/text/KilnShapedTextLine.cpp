/*
 * Builds a line by shaping runs end to end in one shared coordinate system, then maps that system
 * into a rectangle. The running width is both the origin of the next run and the total advance, so
 * runs must be appended in display order. Drawing and measuring use the same placement, so they
 * agree at scale 1.
 */
#include "gui/controls/text/KilnShapedTextLine.h"

#include "gui/foundation/lookandfeel/KilnColourBytes.h"

void KilnShapedTextLine::appendRun (const std::string& text, const KilnTextStyle& style)
{
    KilnShapedText run;
    // With advances 30 and 12, the second run is shaped at x = 30 and its bounds end at 42.
    shapeText (run, text, style, { width, 0 });
    width += run.bounds.width();
    runs.push_back (std::move (run));
}

SkRect KilnShapedTextLine::runBounds() const
{
    SkRect united = SkRect::MakeEmpty();
    for (const auto& run : runs)
        united.join (run.bounds);
    return united;
}

SkPoint KilnShapedTextLine::placement (SkPoint position, SkSize size, float scale) const
{
    const SkRect b = runBounds();
    const float l = b.left(), t = b.top(), w = b.width(), h = b.height();
    // Right-aligned at x = 10 in a width of 200, runs 40 wide from 0 at scale 2 give 10 + 200 - 80
    // = 130.
    const float tx = alignment == 2   ? position.fX + size.width() - (l + w) * scale
                     : alignment == 1 ? position.fX - l * scale
                                      : position.fX + size.width() / 2 - (l + w / 2) * scale;
    const float ty = position.fY + size.height() / 2 - (t + h / 2) * scale;
    return { tx, ty };
}

void KilnShapedTextLine::drawInRect (SkCanvas* canvas, SkPoint position, SkSize size, float scale) const
{
    if (canvas == nullptr || ! ready.load (std::memory_order_acquire))
        return;
    const int saveCount = canvas->save();
    const SkPoint t = placement (position, size, scale);
    canvas->concat (SkMatrix::MakeAll (scale, 0, t.fX, 0, scale, t.fY, 0, 0, 1));
    if (alpha != 1.0f)
        canvas->saveLayerAlpha (nullptr, KilnColourBytes::fromUnit (alpha));
    for (const auto& run : runs)
        run.draw (canvas);
    // Undoes both the matrix and, when one was opened, the opacity layer, which is composited at
    // this point.
    canvas->restoreToCount (saveCount);
}

SkRect KilnShapedTextLine::boundsInRect (SkPoint position, SkSize size) const
{
    const SkPoint t = placement (position, size, 1.0f);
    return runBounds().makeOffset (t.fX, t.fY);
}
