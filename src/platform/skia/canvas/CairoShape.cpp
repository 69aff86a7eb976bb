/*
 * Replays paths as Cairo moves, lines and cubics, then fills or strokes them with whatever source
 * and operator the context already holds, so both must be set before drawing. Antialiased fills
 * with many edges go to WindingCoverage instead of Cairo's own fill. Other helpers work in device
 * pixels: they bound what a fill or stroke can touch, read the clip, and paint the source through
 * a temporary A8 mask that a callback fills.
 */
#include "platform/skia/canvas/CairoShape.h"

#include "platform/skia/canvas/WindingCoverage.h"

#include "platform/skia/path/ConicToQuads.h"
#include "platform/skia/path/SkPathPriv.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sklayer
{
namespace
{
constexpr SkScalar conicTolerancePixels = 0.25f;

// Cairo has no quadratic segment, so the curve is raised to an equal cubic: x values 0, 3, 6 give
// control points at 2 and 4. Cairo's current point must already be p0, because cairo_curve_to
// starts there.
void appendQuad (cairo_t* cr, SkPoint p0, SkPoint p1, SkPoint p2)
{
    // The cubic with control points two thirds of the way to the quadratic's.
    const SkPoint c1 = p0 + (p1 - p0) * (2.0f / 3.0f);
    const SkPoint c2 = p2 + (p1 - p2) * (2.0f / 3.0f);
    cairo_curve_to (cr, c1.fX, c1.fY, c2.fX, c2.fY, p2.fX, p2.fY);
}

cairo_line_cap_t toCairo (SkPaint::Cap cap)
{
    switch (cap)
    {
        case SkPaint::kRound_Cap: return CAIRO_LINE_CAP_ROUND;
        case SkPaint::kSquare_Cap: return CAIRO_LINE_CAP_SQUARE;
        case SkPaint::kButt_Cap: break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t toCairo (SkPaint::Join join)
{
    switch (join)
    {
        case SkPaint::kRound_Join: return CAIRO_LINE_JOIN_ROUND;
        case SkPaint::kBevel_Join: return CAIRO_LINE_JOIN_BEVEL;
        case SkPaint::kMiter_Join: break;
    }
    return CAIRO_LINE_JOIN_MITER;
}
} // namespace

cairo_matrix_t toCairoMatrix (const SkMatrix& m)
{
    cairo_matrix_t result;
    // Cairo takes the coefficients column by column (xx, yx, xy, yy), which is why skewY comes
    // before skewX; swapped, a rotation would turn the other way.
    cairo_matrix_init (&result, m.getScaleX(), m.getSkewY(), m.getSkewX(), m.getScaleY(), m.getTranslateX(), m.getTranslateY());
    return result;
}

void appendPath (cairo_t* cr, const SkPath& path, SkScalar resScale)
{
    // Converts the pixel tolerance to path units: at a resScale of 2 it is 0.125 units, a quarter
    // pixel once scaled. The floor keeps a scale of 0 from dividing by zero.
    const SkScalar tolerance = conicTolerancePixels / std::max (resScale, 1.0e-6f);
    std::vector<SkPoint> quads;
    for (const auto segment : SkPathPriv::Segments (path))
    {
        const SkPoint* p = segment.points;
        switch (segment.verb)
        {
            case SkPathVerb::kMove: cairo_move_to (cr, p[0].fX, p[0].fY); break;
            case SkPathVerb::kLine: cairo_line_to (cr, p[1].fX, p[1].fY); break;
            case SkPathVerb::kQuad: appendQuad (cr, p[0], p[1], p[2]); break;
            case SkPathVerb::kConic:
            {
                // The vector is reused from one conic to the next, and the loop below reads from
                // index 0.
                quads.clear();
                const int count = conicToQuads (p, segment.conicWeight, tolerance, quads);
                SkPoint from = p[0];
                // Each quadratic takes two entries, control point then end point, and starts where
                // the last one ended: piece 1 reads entries 2 and 3 and starts at entry 1.
                for (int i = 0; i < count; ++i)
                {
                    appendQuad (cr, from, quads[size_t (2 * i)], quads[size_t (2 * i + 1)]);
                    from = quads[size_t (2 * i + 1)];
                }
                break;
            }
            case SkPathVerb::kCubic: cairo_curve_to (cr, p[1].fX, p[1].fY, p[2].fX, p[2].fY, p[3].fX, p[3].fY); break;
            case SkPathVerb::kClose: cairo_close_path (cr); break;
        }
    }
}

void drawPathCoverage (cairo_t* cr, const SkPath& path, const SkPaint& paint, const SkMatrix& matrix)
{
    const cairo_matrix_t deviceFromLocal = toCairoMatrix (matrix);
    if (paint.getStyle() == SkPaint::kFill_Style && paint.isAntiAlias() && cairo_get_operator (cr) == CAIRO_OPERATOR_OVER
        && WindingCoverage::manyEdges (path))
    {
        // The fill receives the matrix as an argument, so cr's matrix is set only afterwards, to
        // leave it as the other exits do.
        WindingCoverage::fill (cr, path, matrix, deviceClipBounds (cr));
        cairo_set_matrix (cr, &deviceFromLocal);
        return;
    }
    // Cairo transforms points as they are added, so the matrix must be in force before appendPath;
    // changing it later alters the pen but does not move the path.
    cairo_set_matrix (cr, &deviceFromLocal);
    cairo_set_antialias (cr, paint.isAntiAlias() ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_new_path (cr);
    appendPath (cr, path, matrix.getMaxScale());

    if (paint.getStyle() == SkPaint::kFill_Style)
    {
        cairo_set_fill_rule (cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill (cr);
        return;
    }

    cairo_set_line_cap (cr, toCairo (paint.getStrokeCap()));
    cairo_set_line_join (cr, toCairo (paint.getStrokeJoin()));
    // The ratio of miter length to line width cannot be below 1, so smaller limits are raised to
    // it.
    cairo_set_miter_limit (cr, std::max (paint.getStrokeMiter(), 1.0f));
    if (paint.getStrokeWidth() == 0)
    {
        // The path is already in device space: stroke it one pixel wide there.
        cairo_identity_matrix (cr);
        cairo_set_line_width (cr, 1.0);
        cairo_stroke (cr);
        cairo_set_matrix (cr, &deviceFromLocal);
        return;
    }
    cairo_set_line_width (cr, paint.getStrokeWidth());
    cairo_stroke (cr);
}

SkScalar strokeReach (const SkPaint& paint, const SkMatrix& matrix)
{
    if (paint.getStyle() != SkPaint::kStroke_Style)
        return 0;
    if (paint.getStrokeWidth() == 0)
        return 1;
    // Half the width, stretched by the matrix and by the longest miter or square cap.
    const SkScalar longest = std::max (paint.getStrokeMiter(), 1.5f);
    // A width of 4 with miter limit 4 and scale 2 reaches 4 * 0.5 * 4 * 2 = 16 pixels. The floor
    // of 1.5 covers a square cap's corner, about 1.414 half widths away.
    return paint.getStrokeWidth() * 0.5f * longest * matrix.getMaxScale();
}

SkRect coverageBounds (const SkPath& path, const SkPaint& paint, const SkMatrix& matrix)
{
    const SkScalar reach = strokeReach (paint, matrix) + 1; // and anti-aliasing
    return matrix.mapRect (path.getBounds()).makeOutset (reach, reach);
}

void paintCoverageMask (cairo_t* cr, const SkRect& area,
                        const std::function<void (int left, int top, int width, int height, unsigned char* mask, int stride)>& writeCoverage)
{
    // Must come before the casts below, since converting a non-finite float to int is undefined.
    if (! area.isFinite() || area.isEmpty())
        return;
    // Rounds outwards to whole pixels: an area from 1.2 to 3.5 gives left 1 and width 3.
    const int left = int (std::floor (area.fLeft));
    const int top = int (std::floor (area.fTop));
    const int width = int (std::ceil (area.fRight)) - left;
    const int height = int (std::ceil (area.fBottom)) - top;
    if (width <= 0 || height <= 0)
        return;
    cairo_surface_t* mask = cairo_image_surface_create (CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status (mask) == CAIRO_STATUS_SUCCESS)
    {
        // Flush and mark_dirty must bracket direct pixel access so that Cairo sees the written
        // bytes. A new image surface starts zeroed, so pixels the callback leaves alone stay
        // uncovered.
        cairo_surface_flush (mask);
        writeCoverage (left, top, width, height, cairo_image_surface_get_data (mask), cairo_image_surface_get_stride (mask));
        cairo_surface_mark_dirty (mask);
        cairo_save (cr);
        cairo_identity_matrix (cr);
        cairo_mask_surface (cr, mask, left, top);
        cairo_restore (cr);
    }
    cairo_surface_destroy (mask);
}

SkRect deviceClipBounds (cairo_t* cr)
{
    // Cairo reports clip extents in user space, so the identity matrix makes them device
    // coordinates; the save and restore keep the caller's matrix.
    cairo_save (cr);
    cairo_identity_matrix (cr);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents (cr, &x1, &y1, &x2, &y2);
    cairo_restore (cr);
    return SkRect::MakeLTRB (SkScalar (x1), SkScalar (y1), SkScalar (x2), SkScalar (y2));
}
} // namespace sklayer
