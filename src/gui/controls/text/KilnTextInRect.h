#pragma once

#include "gui/foundation/text/KilnTextStyle.h"
#include "platform/skia/canvas/SkCanvas.h"

/** Shapes a NUL-terminated UTF-8 text in the style and draws it in the
    rectangle: horizontally by the style's justification (0 left, 2 right,
    any other value centred, by the text's advance), vertically with the
    baseline on the bottom edge for verticalAlignment 2, otherwise with the
    cap-height box centred. Shapes on every call (see shapeText). Nothing is
    drawn for a null canvas or text. */
void drawTextInRect (SkCanvas* canvas, const char* text, const KilnTextStyle& style, int verticalAlignment, SkRect rect);
