#include "platform/skia/canvas/RoundDots.h"

#include "platform/skia/canvas/CairoShape.h"
#include "platform/skia/canvas/DiscRowCoverage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sklayer
{
namespace
{
/** The memory of one drawing of dots, kept by its thread from drawing to
    drawing, so that a steady stream of frames asks for no fresh pages.
    Every drawing sizes and overwrites what it uses. */
struct RoundDotsWorkspace
{
    std::vector<SkPoint> centres;
    std::vector<float> uncovered;
    std::vector<float> rowCoverage;
};

RoundDotsWorkspace& threadRoundDotsWorkspace()
{
    thread_local RoundDotsWorkspace workspace;
    return workspace;
}

/** std::lround of a level from 0 to 255, without the library call. */
unsigned char roundedCoverageLevel (float level)
{
    const int whole = int (level);
    return (unsigned char) (level - float (whole) >= 0.5f ? whole + 1 : whole);
}

/** What is left uncovered of each device pixel of a rectangle after the
    discs drawn so far, 1 where none reached. */
class UncoveredPixels
{
public:
    /** Pixels over the workspace's arrays, which it sizes and fills. */
    UncoveredPixels (int left, int top, int width, int height, SkScalar radius, RoundDotsWorkspace& workspace)
        : originX (left), originY (top), columns (width), rows (height), deviceRadius (radius),
          uncovered (workspace.uncovered), rowCoverage (workspace.rowCoverage)
    {
        uncovered.assign (size_t (width) * size_t (height), 1.0f);
        rowCoverage.assign (size_t (std::ceil (2.0f * radius)) + 5, 0.0f); // a row of the disc and 3 more
    }

    /** Lays one disc around the device point over the pixels. */
    void addDisc (SkPoint centre)
    {
        const int x0 = std::max (originX, int (std::floor (centre.fX - deviceRadius)));
        const int x1 = std::min (originX + columns, int (std::ceil (centre.fX + deviceRadius)));
        const int y0 = std::max (originY, int (std::floor (centre.fY - deviceRadius)));
        const int y1 = std::min (originY + rows, int (std::ceil (centre.fY + deviceRadius)));
        for (int y = y0; y < y1; ++y)
        {
            std::fill (rowCoverage.begin(), rowCoverage.end(), 0.0f);
            DiscRowCoverage::add (rowCoverage.data(), x0, x1, y, centre, deviceRadius);
            float* pixel = uncovered.data() + size_t (y - originY) * size_t (columns) + size_t (x0 - originX);
            for (int x = x0; x < x1; ++x)
                pixel[x - x0] *= 1.0f - rowCoverage[size_t (x - x0)] / SkScalar (DiscRowCoverage::sampleRows);
        }
    }

    /** Writes the covered part of every pixel as A8. */
    void writeMask (unsigned char* mask, int stride) const
    {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
            {
                const float covered = 1.0f - uncovered[size_t (y) * size_t (columns) + size_t (x)];
                mask[y * stride + x] = roundedCoverageLevel (std::clamp (covered, 0.0f, 1.0f) * 255.0f);
            }
    }

private:
    int originX, originY, columns, rows;
    SkScalar deviceRadius;
    std::vector<float>& uncovered;
    std::vector<float>& rowCoverage;
};
} // namespace

bool RoundDots::canDraw (const SkPaint& paint, const SkMatrix& matrix)
{
    return paint.isAntiAlias() && paint.getAlpha() == 255 && paint.getShader() == nullptr && paint.getMaskFilter() == nullptr
           && paint.getPathEffect() == nullptr && paint.getImageFilter() == nullptr && paint.asBlendMode().value_or (SkBlendMode::kSrcOver) == SkBlendMode::kSrcOver
           && ! matrix.hasPerspective() && matrix.getSkewX() == 0 && matrix.getSkewY() == 0 && matrix.getScaleX() > 0
           && matrix.getScaleX() == matrix.getScaleY();
}

void RoundDots::draw (cairo_t* cr, size_t count, const SkPoint points[], SkScalar radius, const SkMatrix& matrix, const SkRect& visible)
{
    const SkScalar deviceRadius = radius * matrix.getScaleX();
    if (! std::isfinite (deviceRadius) || ! (deviceRadius > 0.0f))
        return;
    RoundDotsWorkspace& workspace = threadRoundDotsWorkspace();
    std::vector<SkPoint>& centres = workspace.centres;
    centres.resize (count);
    matrix.mapPoints (centres.data(), points, int (count));
    SkRect reach = SkRect::MakeLTRB (1.0e30f, 1.0e30f, -1.0e30f, -1.0e30f);
    for (const SkPoint centre : centres)
    {
        if (! std::isfinite (centre.fX) || ! std::isfinite (centre.fY))
            return;
        reach.fLeft = std::min (reach.fLeft, centre.fX - deviceRadius);
        reach.fTop = std::min (reach.fTop, centre.fY - deviceRadius);
        reach.fRight = std::max (reach.fRight, centre.fX + deviceRadius);
        reach.fBottom = std::max (reach.fBottom, centre.fY + deviceRadius);
    }
    if (! reach.intersect (visible))
        return;
    paintCoverageMask (cr, reach, [&] (int left, int top, int width, int height, unsigned char* mask, int stride) {
        UncoveredPixels pixels (left, top, width, height, deviceRadius, workspace);
        for (const SkPoint centre : centres)
            pixels.addDisc (centre);
        pixels.writeMask (mask, stride);
    });
}
} // namespace sklayer
