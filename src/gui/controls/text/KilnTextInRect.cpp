/*
 * Shapes the text at the origin to learn its advance and cap height, then works out the baseline
 * start itself and draws there without a box.
 */
#include "gui/controls/text/KilnTextInRect.h"

#include "gui/controls/text/KilnShapedText.h"

void drawTextInRect (SkCanvas* canvas, const char* text, const KilnTextStyle& style, int verticalAlignment, SkRect rect)
{
    if (canvas == nullptr || text == nullptr)
        return;
    KilnShapedText record;
    shapeText (record, text, style);
    const float width = record.bounds.width();
    const float capHeight = -record.bounds.top();

    const auto [left, top, right, bottom] = rect;
    const float x = style.justification == 0   ? left
                    : style.justification == 2 ? right - width
                                               : left + ((right - left) - width) / 2;
    // In a rectangle from 0 to 40, a cap height of 10 leaves 15 above, so the baseline lies at 15
    // + 10 = 25.
    const float y = verticalAlignment == 2 ? bottom : top + ((bottom - top) - capHeight) / 2 + capHeight;
    record.draw (canvas, { x, y });
}
