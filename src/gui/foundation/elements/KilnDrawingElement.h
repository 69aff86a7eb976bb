#pragma once

#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/effects/SkMaskFilter.h"
#include "platform/skia/effects/SkPathEffect.h"
#include "platform/skia/effects/SkShader.h"
#include "platform/skia/path/SkPath.h"

#include <cstdint>
#include <optional>
#include <vector>

/** One outline of the window drawing, ready to draw: its path with a solid
    fill or a gradient, an outline stroke, a dash or jitter effect, a blur,
    and a shadow. Made by parseDrawingElements(); copied by value (the effect
    objects are immutable and shared).

    @see KilnDrawingElementList, drawDrawingElement
*/
struct KilnDrawingElement
{
    /** A rectangle in drawing units. */
    struct Rect
    {
        float x = 0, y = 0, width = 0, height = 0;
    };

    /** A blurred copy of the outline, cut to a rectangle. */
    struct Shadow
    {
        uint32_t colour = 0; ///< ARGB; its alpha is the shadow's opacity
        int32_t radius = 0;  ///< blur radius in drawing units
        int32_t clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    };

    struct Stroke
    {
        float width = 0;     ///< in drawing units; 0 is a one-pixel hairline
        uint32_t colour = 0; ///< ARGB
    };

    /** As the drawing states it ("bounds"); all 0 when it states none. Not
        used for drawing. */
    Rect bounds;
    std::optional<Shadow> shadow;
    SkPath path;
    /** ARGB; 0 is no solid fill. */
    uint32_t fillColour = 0;
    std::optional<Stroke> stroke;
    /** The gradient fill, drawn when there is no solid fill. */
    sk_sp<SkShader> shader;
    /** Dash or jitter. */
    sk_sp<SkPathEffect> pathEffect;
    /** Blur of the solid fill. */
    sk_sp<SkMaskFilter> maskFilter;

    /** The element's extent for callers that place it: `bounds` when its
        width and height are positive, otherwise the bounds of the path. */
    SkRect getBounds() const;
};

/** Draws one element: when it has a shadow, its fill and then the shadow
    inside the shadow's clip rectangle, otherwise its fill; then its stroke. */
void drawDrawingElement (const KilnDrawingElement& element, SkCanvas* canvas);

/** The elements of one list of the window drawing, drawn in order at one
    opacity.

    Owned by one caller and used on its thread.
*/
struct KilnDrawingElementList
{
    std::vector<KilnDrawingElement> elements;
    /** Opacity of the whole list, 0 to 1. Below 1 the list is drawn into one
        layer composited at this opacity, so overlapping elements do not show
        through each other. */
    float alpha = 1.0f;

    /** Draws every element in order; the canvas's state is as before
        afterwards. */
    void draw (SkCanvas* canvas) const;

    bool empty() const noexcept { return elements.empty(); }
};
