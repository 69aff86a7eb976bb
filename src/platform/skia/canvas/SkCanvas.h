#pragma once

#include "platform/skia/canvas/SkClipOp.h"
#include "platform/skia/canvas/SkImage.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/canvas/SkSamplingOptions.h"
#include "platform/skia/core/SkM44.h"
#include "platform/skia/core/SkMatrix.h"
#include "platform/skia/core/SkSize.h"
#include "platform/skia/path/SkPath.h"
#include "platform/skia/text/SkFont.h"
#include "platform/skia/text/SkTextBlob.h"

#include <functional>
#include <vector>

class GrRecordingContext;
struct _cairo;
struct _cairo_surface;

/** Draws into a raster surface (see SkSurface) through a matrix and a clip,
    with a stack of saved states and translucent layers.

    Pixels land where Skia puts them: anti-aliased edges cover pixels by
    area (a rectangle edge at x = 10.5 half-covers column 10), hairlines
    are one device pixel wide, strokes have butt caps and miter joins
    unless the paint says otherwise. Paths, rectangles and coordinates that
    are empty or not finite draw nothing, as does everything while the
    matrix is not invertible, has perspective or is not finite. Paths are
    filled by the non-zero winding rule.

    Used by one thread at a time; owned by its surface.
*/
class SkCanvas
{
public:
    /** How drawPoints() joins its points. */
    enum PointMode
    {
        kPoints_PointMode,  ///< each point on its own
        kLines_PointMode,   ///< each pair as a line; an odd last point is left out
        kPolygon_PointMode, ///< one open line through all of them
    };

    /** Whether drawImageRect() may sample pixels outside its source rectangle. */
    enum SrcRectConstraint
    {
        kStrict_SrcRectConstraint, ///< only pixels the source rectangle touches
        kFast_SrcRectConstraint,   ///< neighbours too, where filtering reaches them
    };

    SkCanvas (const SkCanvas&) = delete;
    SkCanvas& operator= (const SkCanvas&) = delete;
    ~SkCanvas();

    //==============================================================================
    /** The size in pixels of the surface drawn into (inside a layer too). */
    SkISize getBaseLayerSize() const;

    /** Always null: the layer draws raster only, never on a GPU context. */
    GrRecordingContext* recordingContext() const { return nullptr; }

    //==============================================================================
    /** Saves the matrix and clip; returns the save count before saving. */
    int save();

    /** Saves like save() and starts a transparent layer that restore()
        composites once over what was there, at alpha / 255 (0 to 255): so
        overlapping shapes inside it show one uniform opacity. bounds, when
        given, clips the layer. */
    int saveLayerAlpha (const SkRect* bounds, U8CPU alpha);

    /** saveLayerAlpha() at the paint's alpha (opaque without a paint). The
        paint's image filter, when it has one, applies to the layer as it is
        restored (a drop shadow under the layer's pixels, see
        SkImageFilters::DropShadow); its other settings are not used. */
    int saveLayer (const SkRect* bounds, const SkPaint* paint);

    /** Goes back to the state of the matching save (closing its layer); does
        nothing when nothing is saved. */
    void restore();

    /** 1 plus the number of saves not yet restored. */
    int getSaveCount() const { return int (saves.size()) + 1; }

    /** Restores until the save count is saveCount (at least 1). */
    void restoreToCount (int saveCount);

    //==============================================================================
    /** Each of these changes the matrix so that the given transform applies
        to later drawing before the current one. */
    void translate (SkScalar dx, SkScalar dy);
    void scale (SkScalar sx, SkScalar sy);
    void concat (const SkMatrix& matrix);
    /** A rotation by `degrees` (clockwise on screen) about the origin, or
        about (px, py). */
    void rotate (SkScalar degrees);
    void rotate (SkScalar degrees, SkScalar px, SkScalar py);

    /** Replaces the matrix. */
    void setMatrix (const SkMatrix& newMatrix) { matrix = newMatrix; }
    void resetMatrix() { matrix.reset(); }
    SkMatrix getTotalMatrix() const { return matrix; }
    SkMatrix getLocalToDeviceAs3x3() const { return matrix; }

    /** The matrix as a 4 x 4 transform that leaves z alone (see SkM44). */
    SkM44 getLocalToDevice() const { return SkM44 (matrix); }

    //==============================================================================
    /** Intersects the clip with the rectangle mapped by the matrix. With
        anti-aliasing, pixels the rectangle's edges cross keep partial
        coverage. A rectangle that is empty or not finite, or a matrix that
        cannot draw, leaves nothing to draw into. */
    void clipRect (const SkRect& rect, SkClipOp op, bool doAntiAlias);
    void clipRect (const SkRect& rect, bool doAntiAlias = false) { clipRect (rect, SkClipOp::kIntersect, doAntiAlias); }

    /** Intersects the clip with the round rectangle mapped by the matrix
        (kIntersect), or cuts it out of the clip (kDifference, an even-odd
        clip of the round rectangle inside the clip's extent). With
        anti-aliasing the edges keep partial coverage. An empty or infinite
        round rectangle, or a matrix that cannot draw, leaves nothing to draw
        into when intersecting and changes nothing when cutting out. */
    void clipRRect (const SkRRect& rrect, SkClipOp op, bool doAntiAlias);
    void clipRRect (const SkRRect& rrect, bool doAntiAlias = false) { clipRRect (rrect, SkClipOp::kIntersect, doAntiAlias); }

    //==============================================================================
    /** Fills the whole clip with the colour. */
    void drawColor (SkColor color, SkBlendMode mode = SkBlendMode::kSrcOver);

    /** Replaces every pixel in the clip by the colour (source blending). */
    void clear (SkColor color) { drawColor (color, SkBlendMode::kSrc); }

    /** Fills or strokes the path with the paint: its path effect first,
        then its mask filter. */
    void drawPath (const SkPath& path, const SkPaint& paint);

    /** Draws the rectangle (sorted) as a closed path from its top-left
        corner, clockwise. */
    void drawRect (const SkRect& rect, const SkPaint& paint);

    /** Draws the round rectangle as the path SkPath::addRRect() gives. */
    void drawRRect (const SkRRect& rrect, const SkPaint& paint);

    /** Draws the circle as the path SkPath::addCircle() gives; nothing for a
        radius that is not positive. */
    void drawCircle (SkScalar cx, SkScalar cy, SkScalar radius, const SkPaint& paint);

    /** Strokes the line, whatever the paint's style. */
    void drawLine (SkScalar x0, SkScalar y0, SkScalar x1, SkScalar y1, const SkPaint& paint);
    void drawLine (SkPoint p0, SkPoint p1, const SkPaint& paint) { drawLine (p0.fX, p0.fY, p1.fX, p1.fY, paint); }

    /** Strokes the points as `mode` joins them, whatever the paint's style.
        In points mode each point is a zero-length line: a round cap draws
        it as a disc of the stroke width's diameter, the other caps as an
        axis-aligned square of that side (a hairline draws about one
        pixel). In the other modes a zero-length line draws its caps only,
        so round caps give a disc there too. Null points draw nothing. */
    void drawPoints (PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint);

    /** Draws the src part of the image (in image pixels) stretched onto dst
        (in local coordinates), sampled as `sampling` says; beyond the
        image's edges sampling repeats the edge pixels. A src reaching past
        the image is cut to it, and dst shrinks in proportion. A paint adds
        its alpha, blend mode and anti-aliasing of dst's edges (source over,
        aliased, without one); its colour, shader and effects are not used.
        kStrict keeps samples within src rounded out to whole pixels. An
        empty or infinite rectangle or a null image draws nothing. */
    void drawImageRect (const SkImage* image, const SkRect& src, const SkRect& dst, const SkSamplingOptions& sampling,
                        const SkPaint* paint, SrcRectConstraint constraint);
    void drawImageRect (const sk_sp<SkImage>& image, const SkRect& src, const SkRect& dst, const SkSamplingOptions& sampling,
                        const SkPaint* paint, SrcRectConstraint constraint)
    {
        drawImageRect (image.get(), src, dst, sampling, paint, constraint);
    }

    /** The whole image stretched onto dst. */
    void drawImageRect (const SkImage* image, const SkRect& dst, const SkSamplingOptions& sampling, const SkPaint* paint = nullptr);
    void drawImageRect (const sk_sp<SkImage>& image, const SkRect& dst, const SkSamplingOptions& sampling, const SkPaint* paint = nullptr)
    {
        drawImageRect (image.get(), dst, sampling, paint);
    }

    /** The whole image with its top left at (left, top), unstretched. */
    void drawImage (const SkImage* image, SkScalar left, SkScalar top, const SkSamplingOptions& sampling = {},
                    const SkPaint* paint = nullptr);
    void drawImage (const sk_sp<SkImage>& image, SkScalar left, SkScalar top, const SkSamplingOptions& sampling = {},
                    const SkPaint* paint = nullptr)
    {
        drawImage (image.get(), left, top, sampling, paint);
    }

    /** Draws the text with its baseline starting at (x, y): characters go
        to glyphs through the font's character map and follow each other by
        their advances, without shaping or fallback (see SkFont). Filled in
        the paint's colour; a stroke style, path effect or mask filter draws
        the glyphs' outlines as a path. */
    void drawSimpleText (const void* text, size_t byteLength, SkTextEncoding encoding, SkScalar x, SkScalar y,
                         const SkFont& font, const SkPaint& paint);

    /** Draws the blob's glyphs at their positions moved by (x, y), each run
        in its own font. A plain fill under a matrix that only scales and
        moves lands each glyph within a quarter of a device pixel of its
        position (from coverage kept per glyph); a stroke style, path
        effect or mask filter, a matrix that rotates, skews or mirrors, or
        glyphs taller than 256 device pixels draw the glyphs' outlines as a
        path. A null blob draws nothing, and glyphs further than a million
        device pixels away are left out. */
    void drawTextBlob (const SkTextBlob* blob, SkScalar x, SkScalar y, const SkPaint& paint);
    void drawTextBlob (const sk_sp<SkTextBlob>& blob, SkScalar x, SkScalar y, const SkPaint& paint)
    {
        drawTextBlob (blob.get(), x, y, paint);
    }

private:
    friend class SkSurface;
    friend class SkCanvasPriv;

    explicit SkCanvas (_cairo_surface* target);

    struct SavedState
    {
        SkMatrix matrix;
        bool isLayer;
        U8CPU layerAlpha;
        sk_sp<SkImageFilter> layerFilter;
    };

    bool matrixCanDraw() const;
    void clipToNothing();
    void clipPath (const SkPath& path, SkClipOp op, bool doAntiAlias);
    void drawShape (const SkPath& path, const SkPaint& paint);
    void drawRoundPoints (size_t count, const SkPoint pts[], const SkPaint& paint);

    /** Draws with the paint the outlines that addOutlines adds to Cairo's
        path in local coordinates, with the font set. */
    void drawOutlines (const SkFont& font, const SkPaint& paint, const std::function<void()>& addOutlines);
    void finishDraw();

    _cairo* cairo;
    SkMatrix matrix;
    std::vector<SavedState> saves;
};

/** Saves a canvas's state (when asked) and restores it when it goes out of
    scope, or earlier through restore(). */
class SkAutoCanvasRestore
{
public:
    SkAutoCanvasRestore (SkCanvas* c, bool doSave) : canvas (c)
    {
        if (canvas != nullptr)
        {
            saveCount = canvas->getSaveCount();
            if (doSave)
                canvas->save();
        }
    }

    ~SkAutoCanvasRestore() { restore(); }
    SkAutoCanvasRestore (const SkAutoCanvasRestore&) = delete;
    SkAutoCanvasRestore& operator= (const SkAutoCanvasRestore&) = delete;

    /** Restores now; later calls and the destructor do nothing. */
    void restore()
    {
        if (canvas != nullptr)
            canvas->restoreToCount (saveCount);
        canvas = nullptr;
    }

private:
    SkCanvas* canvas;
    int saveCount = 0;
};

/** An unnamed SkAutoCanvasRestore would restore at once: refuse it. */
#define SkAutoCanvasRestore(...) static_assert (false, "SkAutoCanvasRestore needs a variable name")
