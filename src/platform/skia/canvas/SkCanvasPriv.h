#pragma once

#include "platform/skia/canvas/SkCanvas.h"

#include <cairo.h>

/** The layer's own access to a canvas, for drawing it does itself
    (paragraphs). */
class SkCanvasPriv
{
public:
    /** Cairo's context of the canvas: clip, layers and operator are in it;
        the canvas's matrix is set again before each of its draws. */
    static cairo_t* Cairo (SkCanvas& canvas) { return canvas.cairo; }

    /** False while the matrix cannot draw (see SkCanvas). */
    static bool MatrixCanDraw (const SkCanvas& canvas) { return canvas.matrixCanDraw(); }

    /** To call after drawing through Cairo directly. */
    static void FinishDraw (SkCanvas& canvas) { canvas.finishDraw(); }
};
