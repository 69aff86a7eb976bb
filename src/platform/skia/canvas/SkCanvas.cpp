/*
 * Implements a canvas on a Cairo context, with the current transform kept in `matrix` and handed
 * to Cairo as each operation needs it. Shapes become paths that pass through drawPath, for path
 * effects, and drawShape, for blur, far geometry and painting; styled text joins them through
 * drawOutlines. Plain text, round dots and images have shorter routes of their own. Each entry in
 * `saves` pairs with one cairo_save or cairo_push_group, so restore must undo both together.
 * Drawing routes end in finishDraw, which clears Cairo's path and flushes the target.
 */
#include "platform/skia/canvas/SkCanvas.h"

#include "platform/skia/canvas/BlurredShape.h"
#include "platform/skia/canvas/CairoShape.h"
#include "platform/skia/canvas/CairoSource.h"
#include "platform/skia/canvas/DropShadowLayer.h"
#include "platform/skia/canvas/FarGeometry.h"
#include "platform/skia/canvas/GlyphMasks.h"
#include "platform/skia/canvas/RoundDots.h"
#include "platform/skia/effects/AlphaMaskBlur.h"
#include "platform/skia/text/CairoFont.h"
#include "platform/skia/text/SkTextBlobPriv.h"
#include "platform/skia/text/Utf8Text.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
/** Device pixels beyond which a glyph lies off every surface. */
constexpr SkScalar farthestGlyph = 1.0e6f;

/** The part of dst that the part of src inside the image stretches onto. */
SkRect stretchedPart (const SkRect& src, const SkRect& dst, const SkRect& inImage)
{
    // The source must not be empty, as its size divides here. With src from -10 to 90 stretched
    // onto dst from 0 to 200, each image pixel takes 2 units, and an image starting at 0 begins at
    // (0 + 10) * 2 = 20.
    const double perPixelX = double (dst.width()) / double (src.width());
    const double perPixelY = double (dst.height()) / double (src.height());
    return SkRect::MakeLTRB (SkScalar (dst.fLeft + (inImage.fLeft - src.fLeft) * perPixelX),
                             SkScalar (dst.fTop + (inImage.fTop - src.fTop) * perPixelY),
                             SkScalar (dst.fLeft + (inImage.fRight - src.fLeft) * perPixelX),
                             SkScalar (dst.fTop + (inImage.fBottom - src.fTop) * perPixelY));
}

/** A source pattern of the image's pixels (only those of `inImage` rounded
    out when strict) placed so that src lands on dst in local coordinates,
    with edge pixels repeated beyond them. */
cairo_pattern_t* imagePattern (cairo_surface_t* image, const SkRect& src, const SkRect& dst, const SkRect& inImage,
                               const SkSamplingOptions& sampling, bool strict)
{
    // When strict, the pattern sees only a sub-surface, so bilinear filtering at its edge repeats
    // the edge pixels instead of mixing in image pixels outside the source rectangle.
    const double originX = strict ? std::floor (inImage.fLeft) : 0.0;
    const double originY = strict ? std::floor (inImage.fTop) : 0.0;
    cairo_surface_t* pixels = strict ? cairo_surface_create_for_rectangle (image, originX, originY,
                                                                           std::ceil (inImage.fRight) - originX,
                                                                           std::ceil (inImage.fBottom) - originY)
                                     : cairo_surface_reference (image);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface (pixels);
    // The pattern holds its own reference. The non-strict branch takes an extra one above so that
    // this release balances in both cases.
    cairo_surface_destroy (pixels);

    const double scaleX = double (src.width()) / double (dst.width());
    const double scaleY = double (src.height()) / double (dst.height());
    cairo_matrix_t pixelsFromLocal;
    // Cairo's pattern matrix maps local coordinates to pixels, the reverse of the drawing
    // direction. With src 10 to 20, strict, and dst 100 to 120, the scale is 0.5 and the offset 10
    // - 10 - 50 = -50, so 100 maps to pixel 0 and 120 to pixel 10.
    cairo_matrix_init (&pixelsFromLocal, scaleX, 0, 0, scaleY, src.fLeft - originX - dst.fLeft * scaleX,
                       src.fTop - originY - dst.fTop * scaleY);
    cairo_pattern_set_matrix (pattern, &pixelsFromLocal);
    cairo_pattern_set_filter (pattern, sampling.filter == SkFilterMode::kLinear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend (pattern, CAIRO_EXTEND_PAD);
    return pattern;
}
} // namespace

// The context takes its own reference to the target and releases it when destroyed.
SkCanvas::SkCanvas (_cairo_surface* target) : cairo (cairo_create (target))
{
}

SkCanvas::~SkCanvas()
{
    cairo_destroy (cairo);
}

//==============================================================================
SkISize SkCanvas::getBaseLayerSize() const
{
    // cairo_get_target names the surface the context was created on even while a layer's group is
    // open, so the size does not change inside layers.
    cairo_surface_t* target = cairo_get_target (cairo);
    return SkISize::Make (cairo_image_surface_get_width (target), cairo_image_surface_get_height (target));
}

//==============================================================================
int SkCanvas::save()
{
    // Taken before the push, so passing the returned count to restoreToCount undoes this save and
    // whatever was saved after it.
    const int count = getSaveCount();
    saves.push_back ({ matrix, false, 255, nullptr });
    // Saves the clip, which lives only in Cairo; the transform is kept in the entry above.
    cairo_save (cairo);
    return count;
}

int SkCanvas::saveLayerAlpha (const SkRect* bounds, U8CPU alpha)
{
    const int count = getSaveCount();
    saves.push_back ({ matrix, true, std::min (alpha, 255u), nullptr });
    // Also saves Cairo's state, so popping the group brings back the earlier clip. The clip to
    // `bounds` therefore has to come after this call, where it limits the layer alone.
    cairo_push_group (cairo);
    if (bounds != nullptr)
        clipRect (*bounds, SkClipOp::kIntersect, false);
    return count;
}

int SkCanvas::saveLayer (const SkRect* bounds, const SkPaint* paint)
{
    // Of the paint, only the colour's alpha and the image filter are kept for the restore.
    const int count = saveLayerAlpha (bounds, paint != nullptr ? SkColorGetA (paint->getColor()) : 255u);
    if (paint != nullptr)
        saves.back().layerFilter = paint->refImageFilter();
    return count;
}

void SkCanvas::restore()
{
    if (saves.empty())
        return;
    // Copied, because the entry is gone after pop_back.
    const SavedState state = saves.back();
    saves.pop_back();
    matrix = state.matrix;
    if (! state.isLayer)
    {
        cairo_restore (cairo);
        return;
    }
    SkImageFilter::DropShadowRec shadow {};
    // Only a drop shadow filter has a route of its own. A layer with another filter, or none, is
    // composited plainly below.
    if (state.layerFilter != nullptr && state.layerFilter->asADropShadow (&shadow))
    {
        cairo_pattern_t* layer = cairo_pop_group (cairo);
        cairo_surface_t* pixels = nullptr;
        // The surface is borrowed from the pattern, so the pattern is destroyed only after
        // compositing.
        if (cairo_pattern_get_surface (layer, &pixels) == CAIRO_STATUS_SUCCESS)
            sklayer::compositeWithDropShadow (cairo, pixels, shadow, state.matrix, state.layerAlpha);
        cairo_pattern_destroy (layer);
        finishDraw();
        return;
    }
    cairo_pop_group_to_source (cairo);
    // Drawing before the layer may have left another operator set, and popping the group brings
    // that state back.
    cairo_set_operator (cairo, CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha (cairo, state.layerAlpha / 255.0);
    finishDraw();
}

void SkCanvas::restoreToCount (int saveCount)
{
    // The count never goes below 1, the state before any save, so a zero or negative argument
    // unwinds everything and still ends.
    while (getSaveCount() > std::max (saveCount, 1))
        restore();
}

//==============================================================================
void SkCanvas::translate (SkScalar dx, SkScalar dy)
{
    // Only `matrix` changes here and in the calls below. Pre-multiplying makes the newest
    // transform act first on local coordinates: after scale (2, 2), translate (5, 0) moves drawing
    // by 10 device pixels.
    matrix.preTranslate (dx, dy);
}

void SkCanvas::scale (SkScalar sx, SkScalar sy)
{
    matrix.preScale (sx, sy);
}

void SkCanvas::concat (const SkMatrix& other)
{
    matrix.preConcat (other);
}

void SkCanvas::rotate (SkScalar degrees)
{
    matrix.preConcat (SkMatrix::RotateDeg (degrees));
}

void SkCanvas::rotate (SkScalar degrees, SkScalar px, SkScalar py)
{
    matrix.preConcat (SkMatrix::RotateDeg (degrees, px, py));
}

bool SkCanvas::matrixCanDraw() const
{
    // A matrix without an inverse would put the Cairo context into an error state that stops all
    // later drawing, so callers test this before handing it over.
    return matrix.isFinite() && ! matrix.hasPerspective() && matrix.invert (nullptr);
}

//==============================================================================
void SkCanvas::clipRect (const SkRect& rect, SkClipOp op, bool doAntiAlias)
{
    SkPath path;
    // A rectangle that is not finite leaves the path empty, and clipPath then decides by the
    // operation: intersecting leaves nothing, subtracting changes nothing.
    if (rect.isFinite())
        path.addRect (rect);
    clipPath (path, op, doAntiAlias);
}

void SkCanvas::clipRRect (const SkRRect& rrect, SkClipOp op, bool doAntiAlias)
{
    SkPath path;
    if (rrect.rect().isFinite())
        path.addRRect (rrect);
    clipPath (path, op, doAntiAlias);
}

void SkCanvas::clipToNothing()
{
    // The identity is set first because this also runs when `matrix` is one that Cairo cannot
    // take.
    cairo_identity_matrix (cairo);
    cairo_rectangle (cairo, 0, 0, 0, 0);
    cairo_set_antialias (cairo, CAIRO_ANTIALIAS_NONE);
    cairo_clip (cairo);
}

void SkCanvas::clipPath (const SkPath& path, SkClipOp op, bool doAntiAlias)
{
    cairo_new_path (cairo);
    // An area of zero counts as an empty shape, so a path that is only a horizontal line clips
    // like no path at all.
    const bool drawable = matrixCanDraw() && path.isFinite() && ! path.getBounds().isEmpty();
    if (! drawable)
    {
        if (op == SkClipOp::kIntersect)
            clipToNothing();
        return;
    }

    if (op == SkClipOp::kDifference)
    {
        // The clip's extent in device space with the shape inside it: the
        // even-odd rule keeps the extent less the shape.
        cairo_identity_matrix (cairo);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents (cairo, &x0, &y0, &x1, &y1);
        // With a clip from 0 to 100 the rectangle spans -1 to 101. A point at 10 lies in the
        // rectangle alone and stays; one at 30, inside a shape from 20 to 40, lies in both and is
        // dropped. Parts of the shape beyond the rectangle do not matter, as cairo_clip intersects
        // with the clip already there. The spare pixel keeps the rectangle's own edge outside the
        // clip.
        cairo_rectangle (cairo, x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
    }
    const cairo_matrix_t deviceFromLocal = sklayer::toCairoMatrix (matrix);
    // Cairo transforms points as they are added, so the rectangle above keeps its device
    // coordinates while the shape follows in local ones.
    cairo_set_matrix (cairo, &deviceFromLocal);
    sklayer::appendPath (cairo, path, matrix.getMaxScale());
    cairo_set_fill_rule (cairo, op == SkClipOp::kDifference ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_antialias (cairo, doAntiAlias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_clip (cairo);
    // The fill rule is lasting state, and later fills should not inherit even-odd.
    cairo_set_fill_rule (cairo, CAIRO_FILL_RULE_WINDING);
}

//==============================================================================
void SkCanvas::drawColor (SkColor color, SkBlendMode mode)
{
    SkPaint paint;
    paint.setColor (color);
    paint.setBlendMode (mode);
    // An identity matrix is enough, since a plain colour does not depend on the transform and
    // cairo_paint covers the whole clip.
    sklayer::setPaintSource (cairo, paint, SkMatrix());
    cairo_paint (cairo);
    finishDraw();
}

void SkCanvas::drawPath (const SkPath& path, const SkPaint& paint)
{
    if (path.isEmpty() || ! path.isFinite() || ! matrixCanDraw())
        return;

    SkPath filtered;
    const auto style = paint.getStyle() == SkPaint::kStroke_Style ? SkPathEffect::DrawStyle::kStroke : SkPathEffect::DrawStyle::kFill;
    // When the effect reports false, its output is ignored and the original path is drawn.
    const bool effectApplied = paint.getPathEffect() != nullptr
                               && paint.getPathEffect()->filterPath (&filtered, path, style, matrix.getMaxScale());
    drawShape (effectApplied ? filtered : path, paint);
}

void SkCanvas::drawShape (const SkPath& path, const SkPaint& paint)
{
    SkMaskFilter::BlurRec blur {};
    const bool hasBlur = paint.getMaskFilter() != nullptr && paint.getMaskFilter()->asABlur (&blur);
    // A sigma of 2 under a scale of 3 becomes 6 device pixels if the blur follows the transform
    // and stays 2 if not.
    const SkScalar deviceSigma = hasBlur ? (blur.fRespectCTM ? matrix.mapRadius (blur.fSigma) : blur.fSigma) : 0;
    // A zero, negative or non-finite sigma means the shape is drawn sharp rather than left out.
    const bool blurred = std::isfinite (deviceSigma) && deviceSigma > 0;

    const SkRect visible = sklayer::deviceClipBounds (cairo);
    const SkPath* shape = &path;
    SkPath nearPart;
    if (sklayer::reachesBeyondRasterRange (sklayer::coverageBounds (path, paint, matrix)))
    {
        const SkScalar blurReach = blurred ? SkScalar (sklayer::blurReach (std::min (deviceSigma, sklayer::maxDeviceBlurSigma))) : 0;
        // Cutting a fill adds edges along the kept rectangle. The margin holds them far enough out
        // that neither their blur nor their stroke reaches the visible area, with 2 pixels to
        // spare.
        const SkScalar margin = blurReach + sklayer::strokeReach (paint, matrix) + 2;
        nearPart = sklayer::cutFarGeometry (path, matrix, visible.makeOutset (margin, margin), paint.getStyle() == SkPaint::kFill_Style);
        // `shape` now points at the local `nearPart`, which is declared outside this block so that
        // it lives until the drawing below.
        shape = &nearPart;
    }

    if (blurred)
        sklayer::drawBlurredPath (cairo, *shape, paint, matrix, deviceSigma);
    else if (SkRect::Intersects (visible, sklayer::coverageBounds (*shape, paint, matrix)) && sklayer::setPaintSource (cairo, paint, matrix))
        sklayer::drawPathCoverage (cairo, *shape, paint, matrix);
    finishDraw();
}

void SkCanvas::drawRect (const SkRect& rect, const SkPaint& paint)
{
    // Sorting gives the contour the same direction whichever corners were passed: edges 10 and 4
    // become 4 and 10.
    const SkRect r = rect.makeSorted();
    SkPath path;
    path.moveTo (r.fLeft, r.fTop).lineTo (r.fRight, r.fTop).lineTo (r.fRight, r.fBottom).lineTo (r.fLeft, r.fBottom).close();
    drawPath (path, paint);
}

void SkCanvas::drawRRect (const SkRRect& rrect, const SkPaint& paint)
{
    SkPath path;
    path.addRRect (rrect);
    drawPath (path, paint);
}

void SkCanvas::drawCircle (SkScalar cx, SkScalar cy, SkScalar radius, const SkPaint& paint)
{
    SkPath path;
    path.addCircle (cx, cy, radius);
    drawPath (path, paint);
}

void SkCanvas::drawLine (SkScalar x0, SkScalar y0, SkScalar x1, SkScalar y1, const SkPaint& paint)
{
    SkPath path;
    path.moveTo (x0, y0).lineTo (x1, y1);
    SkPaint stroke = paint;
    // A lone line encloses no area, so the paint's own fill style would draw nothing.
    stroke.setStyle (SkPaint::kStroke_Style);
    drawPath (path, stroke);
}

void SkCanvas::drawPoints (PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint)
{
    if (pts == nullptr || count == 0)
        return;
    // Discs the paint or matrix rules out for RoundDots, and zero-width ones, continue below as
    // zero-length strokes.
    if (mode == kPoints_PointMode && paint.getStrokeCap() == SkPaint::kRound_Cap && paint.getStrokeWidth() > 0
        && sklayer::RoundDots::canDraw (paint, matrix))
    {
        drawRoundPoints (count, pts, paint);
        return;
    }
    SkPath path;
    SkPaint stroke = paint;
    stroke.setStyle (SkPaint::kStroke_Style);
    switch (mode)
    {
        case kPoints_PointMode:
        {
            // A zero-length line draws a disc with round caps; with the
            // others a line across the square, butt-capped, draws it.
            const bool round = paint.getStrokeCap() == SkPaint::kRound_Cap;
            const SkScalar width = paint.getStrokeWidth();
            // A width of 4 gives a line from -2 to +2 around the point, a 4 by 4 square. Width 0
            // asks for a hairline dot: under a scale of 2, half is 0.25, so the line is 0.5 local
            // units or one device pixel long. The lower bound on the scale avoids dividing by
            // zero.
            const SkScalar half = round ? 0 : (width > 0 ? width * 0.5f : 0.5f / std::max (matrix.getMaxScale(), 1.0e-6f));
            for (size_t i = 0; i < count; ++i)
                path.moveTo (pts[i].fX - half, pts[i].fY).lineTo (pts[i].fX + half, pts[i].fY);
            // The line already spans the whole square; a square cap would add half a width at each
            // end, making 4 into 8.
            if (! round)
                stroke.setStrokeCap (SkPaint::kButt_Cap);
            break;
        }
        case kLines_PointMode:
            // Points are taken in pairs and an odd last one is ignored: 5 points give 2 lines.
            for (size_t i = 0; i + 1 < count; i += 2)
                path.moveTo (pts[i]).lineTo (pts[i + 1]);
            break;
        case kPolygon_PointMode:
            path.addPoly (pts, int (std::min (count, size_t (INT_MAX))), false);
            break;
    }
    drawPath (path, stroke);
}

void SkCanvas::drawRoundPoints (size_t count, const SkPoint pts[], const SkPaint& paint)
{
    // RoundDots::canDraw checks the shape of the matrix but not that it is finite, so that is
    // tested here.
    if (! matrixCanDraw())
        return;
    if (sklayer::setPaintSource (cairo, paint, matrix))
        sklayer::RoundDots::draw (cairo, count, pts, paint.getStrokeWidth() * 0.5f, matrix, sklayer::deviceClipBounds (cairo));
    finishDraw();
}

void SkCanvas::drawImageRect (const SkImage* image, const SkRect& src, const SkRect& dst, const SkSamplingOptions& sampling,
                              const SkPaint* paint, SrcRectConstraint constraint)
{
    // Empty rectangles must stop here, because both helpers divide by the width and height of one
    // or the other.
    if (image == nullptr || ! src.isFinite() || ! dst.isFinite() || src.isEmpty() || dst.isEmpty() || ! matrixCanDraw())
        return;
    SkRect inImage = src;
    if (! inImage.intersect (SkRect::MakeWH (SkScalar (image->width()), SkScalar (image->height()))))
        return;
    // Only this part is painted. The pattern repeats its edge pixels without end, so they would
    // otherwise smear over the area where the source lies outside the image.
    const SkRect onCanvas = stretchedPart (src, dst, inImage);
    cairo_pattern_t* pattern = imagePattern (image->pixels, src, dst, inImage, sampling,
                                             constraint == kStrict_SrcRectConstraint);

    // Brackets the matrix, clip, source and operator set below, so none of them outlasts this
    // image.
    cairo_save (cairo);
    const cairo_matrix_t deviceFromLocal = sklayer::toCairoMatrix (matrix);
    cairo_set_matrix (cairo, &deviceFromLocal);
    cairo_new_path (cairo);
    cairo_rectangle (cairo, onCanvas.fLeft, onCanvas.fTop, onCanvas.width(), onCanvas.height());
    cairo_set_antialias (cairo, paint != nullptr && paint->isAntiAlias() ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_clip (cairo);
    // Cairo ties a pattern to the matrix in force when it becomes the source, so the local matrix
    // has to be set before this.
    cairo_set_source (cairo, pattern);
    const SkBlendMode mode = paint != nullptr ? paint->asBlendMode().value_or (SkBlendMode::kSrcOver) : SkBlendMode::kSrcOver;
    cairo_set_operator (cairo, sklayer::toCairoOperator (mode));
    // Just the paint's alpha, blend mode and anti-aliasing affect an image; its colour is not
    // used.
    cairo_paint_with_alpha (cairo, paint != nullptr ? paint->getAlpha() / 255.0 : 1.0);
    cairo_restore (cairo);
    cairo_pattern_destroy (pattern);
    finishDraw();
}

void SkCanvas::drawImageRect (const SkImage* image, const SkRect& dst, const SkSamplingOptions& sampling, const SkPaint* paint)
{
    // The source is the whole image, so there are no pixels outside it to keep out and the fast
    // constraint is enough.
    if (image != nullptr)
        drawImageRect (image, SkRect::MakeWH (SkScalar (image->width()), SkScalar (image->height())), dst, sampling, paint,
                       kFast_SrcRectConstraint);
}

void SkCanvas::drawImage (const SkImage* image, SkScalar left, SkScalar top, const SkSamplingOptions& sampling,
                          const SkPaint* paint)
{
    if (image != nullptr)
        drawImageRect (image, SkRect::MakeXYWH (left, top, SkScalar (image->width()), SkScalar (image->height())), sampling, paint);
}

void SkCanvas::drawSimpleText (const void* text, size_t byteLength, SkTextEncoding, SkScalar x, SkScalar y,
                               const SkFont& font, const SkPaint& paint)
{
    // Cairo's text calls need a terminated string of valid UTF-8, and an invalid one would put the
    // context into a lasting error state.
    const std::string valid = sklayer::validUtf8 (static_cast<const char*> (text), byteLength);
    if (valid.empty() || ! SkIsFinite (x, y) || ! matrixCanDraw())
        return;

    const bool plainFill = paint.getStyle() == SkPaint::kFill_Style && paint.getPathEffect() == nullptr
                           && paint.getMaskFilter() == nullptr;
    if (plainFill)
    {
        if (sklayer::setPaintSource (cairo, paint, matrix) && sklayer::setCairoFont (cairo, font))
        {
            cairo_move_to (cairo, x, y);
            cairo_show_text (cairo, valid.c_str());
        }
        finishDraw();
        return;
    }

    // The lambda may capture `valid` by reference because drawOutlines calls it before returning.
    drawOutlines (font, paint, [this, x, y, &valid] {
        cairo_move_to (cairo, x, y);
        cairo_text_path (cairo, valid.c_str());
    });
}

void SkCanvas::drawTextBlob (const SkTextBlob* blob, SkScalar x, SkScalar y, const SkPaint& paint)
{
    if (blob == nullptr || ! SkIsFinite (x, y) || ! matrixCanDraw())
        return;

    const bool plainFill = paint.getStyle() == SkPaint::kFill_Style && paint.getPathEffect() == nullptr
                           && paint.getMaskFilter() == nullptr;
    // Masks are made for upright glyphs, so a run under rotation or skew goes through outlines.
    const bool scalesAndMoves = matrix.getSkewX() == 0 && matrix.getSkewY() == 0;
    std::vector<SkGlyphID> glyphs;
    std::vector<SkPoint> local, device;
    for (SkTextBlobRunIterator run (blob); ! run.done(); run.next())
    {
        // The glyphs near enough to be drawn, at their places on the canvas.
        glyphs.clear();
        local.clear();
        device.clear();
        for (uint32_t i = 0; i < run.glyphCount(); ++i)
        {
            // The three vectors are filled together and share indices: local positions serve the
            // outlines, device positions the masks.
            const SkPoint at { x + run.points()[i].fX, y + run.points()[i].fY };
            const SkPoint onDevice = matrix.mapPoint (at);
            if (onDevice.isFinite() && std::abs (onDevice.fX) <= farthestGlyph && std::abs (onDevice.fY) <= farthestGlyph)
            {
                glyphs.push_back (run.glyphs()[i]);
                local.push_back (at);
                device.push_back (onDevice);
            }
        }
        if (glyphs.empty())
            continue;

        if (plainFill && scalesAndMoves && sklayer::glyphMasksCanDraw (run.font(), matrix.getScaleX(), matrix.getScaleY()))
        {
            // Stays true when no source could be set, so the run is skipped instead of being tried
            // again as outlines.
            bool masked = true;
            if (sklayer::setPaintSource (cairo, paint, matrix))
            {
                // The positions passed on are already in device space. The source is set first,
                // since a pattern keeps the matrix that was current at that moment.
                cairo_identity_matrix (cairo);
                masked = sklayer::drawGlyphMasks (cairo, run.font(), matrix.getScaleX(), matrix.getScaleY(), glyphs.data(), device.data(), glyphs.size());
            }
            finishDraw();
            // A false result means nothing has been painted, so falling through to the outlines
            // cannot draw the run twice.
            if (masked)
                continue;
        }
        drawOutlines (run.font(), paint, [this, &glyphs, &local] {
            std::vector<cairo_glyph_t> placed;
            for (size_t i = 0; i < glyphs.size(); ++i)
                placed.push_back ({ glyphs[i], local[i].fX, local[i].fY });
            cairo_glyph_path (cairo, placed.data(), int (placed.size()));
        });
    }
}

// Has Cairo build the glyph outlines as a path, copies it out and sends it through drawPath, which
// gives text the same strokes, path effects and blurs as other shapes. The callback must only add
// to the current path, in local coordinates; the font and matrix are set before it runs.
void SkCanvas::drawOutlines (const SkFont& font, const SkPaint& paint, const std::function<void()>& addOutlines)
{
    // The outlines, in local coordinates (Cairo maps them back from the device).
    const cairo_matrix_t deviceFromLocal = sklayer::toCairoMatrix (matrix);
    cairo_set_matrix (cairo, &deviceFromLocal);
    cairo_new_path (cairo);
    if (! sklayer::setCairoFont (cairo, font))
        return;
    addOutlines();
    cairo_path_t* outline = cairo_copy_path (cairo);
    // The outline now lives in the copy, so Cairo's current path is emptied before drawPath builds
    // its own.
    cairo_new_path (cairo);
    drawPath (sklayer::toSkPath (*outline), paint);
    cairo_path_destroy (outline);
}

void SkCanvas::finishDraw()
{
    // A leftover path would join the next shape. The flush completes pending drawing on the base
    // surface so that its pixels can be read directly; content of an open layer gets there only on
    // restore.
    cairo_new_path (cairo);
    cairo_surface_flush (cairo_get_target (cairo));
}
