/*
 * Centres a single run of text in a rectangle by measuring before drawing: the advance fixes the
 * left edge, the cap height fixes the baseline, and the font that was measured is the one that
 * draws.
 */
#include "gui/foundation/text/KilnSimpleText.h"

#include "gui/foundation/text/KilnTextStyle.h"

#include <cstring>

void drawSimpleTextInRect (SkCanvas* canvas, const char* text, uint32_t colour, const SkRect& rect, float size,
                           const KilnTypefaces& typefaces)
{
    if (canvas == nullptr || text == nullptr)
        return;
    const KilnTextStyle style (3, colour, 1, 0xFF111111, 0, size, {}, typefaces);
    const size_t length = std::strlen (text);
    const float width = style.font.measureText (text, length, SkTextEncoding::kUTF8);
    SkFontMetrics metrics;
    style.font.getMetrics (&metrics);

    const float x = rect.left() + rect.width() / 2 - width / 2;
    // The y axis points down, so adding lowers the baseline: with top 0, height 20 and cap height
    // 10 it lies at 15 and capitals span 5 to 15.
    const float y = rect.top() + rect.height() / 2 + metrics.fCapHeight / 2;
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (colour);
    canvas->drawSimpleText (text, length, SkTextEncoding::kUTF8, x, y, style.font, paint);
}
