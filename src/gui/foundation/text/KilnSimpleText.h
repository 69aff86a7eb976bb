#pragma once

#include "gui/foundation/text/KilnTypefaces.h"
#include "platform/skia/canvas/SkCanvas.h"

#include <cstdint>

/** Draws a short UTF-8 text (usually one symbol) in the symbols font
    (font id 3) at a size, centred in the rectangle {left, top, right,
    bottom}: horizontally by its advance, vertically by the font's cap
    height (the baseline sits half a cap height below the middle).
    Nothing is drawn for a null canvas or text. */
void drawSimpleTextInRect (SkCanvas* canvas, const char* text, uint32_t colour, const SkRect& rect, float size,
                           const KilnTypefaces& typefaces = KilnTypefaces::shared());
