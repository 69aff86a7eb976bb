#pragma once

#include "gui/controls/text/KilnShapedText.h"
#include "platform/skia/core/SkSize.h"

#include <atomic>
#include <vector>

/** A line of shaped runs placed one after the other (a value and its unit,
    a label in several styles), drawn aligned in rectangles.

    Threads: the line is filled on one thread (appendRun, alpha, alignment)
    and `ready` is set last, with release order; a thread that sees it set
    (acquire) may draw and measure the line while nobody changes it. A line
    that is not ready is not drawn.
*/
struct KilnShapedTextLine
{
    std::atomic<bool> ready { false };
    float alpha = 1.0f; ///< opacity of the whole line
    float width = 0.0f; ///< the sum of the runs' advances
    std::vector<KilnShapedText> runs;
    int alignment = 0; ///< 0 centred, 1 left, 2 right

    /** Shapes the text in the style as a run starting at the line's
        current width, appends it and adds its advance to the width. */
    void appendRun (const std::string& text, const KilnTextStyle& style);

    /** Draws the runs in the rectangle at `position` of `size`, scaled by
        `scale` about the line's own origin: horizontally by the alignment
        (2 puts the runs' right edge on the rectangle's right, 1 their left
        edge on its left, any other value centres them), vertically with the
        runs' cap-height boxes centred. An alpha other than 1 draws the runs
        into one layer of that opacity, so overlapping runs do not darken
        each other. Nothing is drawn for a line that is not ready or a null
        canvas; the canvas's state is as it was afterwards. */
    void drawInRect (SkCanvas* canvas, SkPoint position, SkSize size, float scale = 1.0f) const;

    /** The rectangle the runs cover when drawn in the rectangle unscaled (a
        line without runs: size 0 where they would start). */
    SkRect boundsInRect (SkPoint position, SkSize size) const;

private:
    SkRect runBounds() const;
    SkPoint placement (SkPoint position, SkSize size, float scale) const;
};
