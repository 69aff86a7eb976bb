#include "platform/skia/canvas/WindingCoverage.h"

#include "platform/skia/canvas/CairoShape.h"
#include "platform/skia/canvas/SampleRowCoverage.h"

#include "platform/skia/path/ConicToQuads.h"
#include "platform/skia/path/SkPathPriv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sklayer
{
namespace
{
constexpr int windingVerbThreshold = 1024;
constexpr SkScalar flatteningTolerance = 0.1f; // device pixels, Cairo's default
constexpr int maxCurvePieces = 64;

/** One line of the flattened path in device space, top to bottom. */
struct WindingEdge
{
    SkScalar top, bottom;
    SkScalar xAtTop, slope; // x per unit of y
    int direction;          // +1 drawn downwards, -1 upwards
};

/** Collects the flattened path's lines, closing every contour. */
class EdgeCollector
{
public:
    EdgeCollector (const SkMatrix& deviceFromLocal, std::vector<WindingEdge>& destination)
        : matrix (deviceFromLocal), edges (destination)
    {
    }

    void addPath (const SkPath& path)
    {
        std::vector<SkPoint> quads;
        for (const auto segment : SkPathPriv::Segments (path))
        {
            const SkPoint* p = segment.points;
            switch (segment.verb)
            {
                case SkPathVerb::kMove: moveTo (p[0]); break;
                case SkPathVerb::kLine: lineTo (matrix.mapPoint (p[1])); break;
                case SkPathVerb::kQuad: quadTo (p[1], p[2]); break;
                case SkPathVerb::kConic:
                {
                    quads.clear();
                    const int count = conicToQuads (p, segment.conicWeight, flatteningTolerance / std::max (matrix.getMaxScale(), 1.0e-6f), quads);
                    for (int i = 0; i < count; ++i)
                        quadTo (quads[size_t (2 * i)], quads[size_t (2 * i + 1)]);
                    break;
                }
                case SkPathVerb::kCubic: cubicTo (p[1], p[2], p[3]); break;
                case SkPathVerb::kClose: closeContour(); break;
            }
        }
        closeContour();
    }

private:
    void moveTo (SkPoint local)
    {
        closeContour();
        start = current = matrix.mapPoint (local);
    }

    void lineTo (SkPoint to)
    {
        if (to.fY != current.fY)
        {
            const bool down = to.fY > current.fY;
            const SkPoint upper = down ? current : to;
            const SkPoint lower = down ? to : current;
            edges.push_back ({ upper.fY, lower.fY, upper.fX, (lower.fX - upper.fX) / (lower.fY - upper.fY), down ? 1 : -1 });
        }
        current = to;
    }

    void quadTo (SkPoint control, SkPoint end)
    {
        const SkPoint p0 = current;
        const SkPoint p1 = matrix.mapPoint (control);
        const SkPoint p2 = matrix.mapPoint (end);
        const SkScalar deviation = (p0 - p1 * 2.0f + p2).length() * 0.25f;
        const int pieces = piecesFor (deviation);
        for (int i = 1; i < pieces; ++i)
        {
            const SkScalar t = SkScalar (i) / SkScalar (pieces);
            const SkScalar u = 1.0f - t;
            lineTo (p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t));
        }
        lineTo (p2);
    }

    void cubicTo (SkPoint control1, SkPoint control2, SkPoint end)
    {
        const SkPoint p0 = current;
        const SkPoint p1 = matrix.mapPoint (control1);
        const SkPoint p2 = matrix.mapPoint (control2);
        const SkPoint p3 = matrix.mapPoint (end);
        const SkScalar deviation = std::max ((p0 - p1 * 2.0f + p2).length(), (p1 - p2 * 2.0f + p3).length()) * 0.75f;
        const int pieces = piecesFor (deviation);
        for (int i = 1; i < pieces; ++i)
        {
            const SkScalar t = SkScalar (i) / SkScalar (pieces);
            const SkScalar u = 1.0f - t;
            lineTo (p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t));
        }
        lineTo (p3);
    }

    void closeContour()
    {
        lineTo (start);
    }

    /** Lines enough that a curve whose second differences reach `deviation`
        stays within the tolerance of them. */
    static int piecesFor (SkScalar deviation)
    {
        const SkScalar pieces = std::ceil (std::sqrt (deviation / flatteningTolerance));
        return pieces > 1.0f ? int (std::min (pieces, SkScalar (maxCurvePieces))) : 1;
    }

    const SkMatrix& matrix;
    std::vector<WindingEdge>& edges;
    SkPoint start {}, current {};
};

/** The memory of one fill, kept by its thread from fill to fill: a steady
    stream of frames then reuses it rather than asking for (and touching)
    fresh pages each time. Every fill sizes and overwrites what it uses. */
struct WindingWorkspace
{
    std::vector<WindingEdge> edges;
    std::vector<int> bandStarts, bandEnds;
    std::vector<const WindingEdge*> ordered, active;
    std::vector<int16_t> steps;
    std::vector<uint16_t> counts;
};

WindingWorkspace& threadWindingWorkspace()
{
    thread_local WindingWorkspace workspace;
    return workspace;
}

/** Counts, band of pixel rows by band, the samples of a rectangle of
    device pixels whose winding number is not 0, and writes them as A8
    coverage. */
class CoverageBands
{
public:
    static constexpr int columnsPerPixel = WindingCoverage::sampleColumns;
    static constexpr int rowsPerPixel = WindingCoverage::sampleRows;

    /** Bands over the workspace's grids, which it sizes and zeroes. */
    CoverageBands (int left, int top, int width, int height, unsigned char* maskPixels, int maskStride, WindingWorkspace& workspace)
        : originX (left), originY (top), columns (width), rows (height), mask (maskPixels), stride (maskStride),
          cells (width * columnsPerPixel), bandRows (rowsPerBand (width)), steps (workspace.steps), counts (workspace.counts)
    {
        steps.assign (size_t (bandRows * rowsPerPixel) * size_t (cells + 1), 0);
        counts.assign (size_t (width), 0);
    }

    int getBandRows() const { return bandRows; }

    /** Adds the edge's crossings of the sample rows of the band starting at pixel row `firstRow`. */
    void addCrossings (const WindingEdge& edge, int firstRow)
    {
        CrossingRun run = crossingsOf (edge, firstRow);
        while (run.count > 0)
            addCrossing (run);
    }

    /** Adds two edges' crossings as addCrossings does, interleaved: each
        edge's x is a chain of additions, and two chains keep the processor
        busier than one. */
    void addCrossings (const WindingEdge& edge, const WindingEdge& otherEdge, int firstRow)
    {
        CrossingRun run = crossingsOf (edge, firstRow);
        CrossingRun otherRun = crossingsOf (otherEdge, firstRow);
        for (int n = std::min (run.count, otherRun.count); n > 0; --n)
        {
            addCrossing (run);
            addCrossing (otherRun);
        }
        while (run.count > 0)
            addCrossing (run);
        while (otherRun.count > 0)
            addCrossing (otherRun);
    }

    /** Turns the band's winding steps into coverage, clearing them. */
    void finishBand (int firstRow)
    {
        const int bandEnd = std::min (rows, firstRow + bandRows);
        for (int row = firstRow; row < bandEnd; ++row)
        {
            std::fill (counts.begin(), counts.end(), uint16_t (0));
            for (int j = 0; j < rowsPerPixel; ++j)
            {
                const auto sampleRow = size_t ((row - firstRow) * rowsPerPixel + j);
                countCovered (steps.data() + sampleRow * size_t (cells + 1));
            }
            unsigned char* out = mask + row * stride;
            for (int px = 0; px < columns; ++px)
                out[px] = (unsigned char) ((counts[size_t (px)] * 255 + samples / 2) / samples);
        }
    }

private:
    static constexpr int samples = columnsPerPixel * rowsPerPixel;

    /** An edge's crossings of a band's sample rows, from the top one down. */
    struct CrossingRun
    {
        SkScalar x, step; // in sample cells from the left, at the next sample row
        int16_t* at;      // the next sample row's steps
        int count;
        int16_t direction;
    };

    /** The edge's crossings of the band starting at pixel row `firstRow`;
        a count of 0 where it crosses none of its sample rows. */
    CrossingRun crossingsOf (const WindingEdge& edge, int firstRow)
    {
        const SkScalar bandTop = SkScalar (originY + firstRow);
        const int sampleCount = std::min (bandRows, rows - firstRow) * rowsPerPixel;
        const int first = sampleRowAtOrBelow (edge.top - bandTop, sampleCount);
        const int last = sampleRowAtOrBelow (edge.bottom - bandTop, sampleCount);
        if (first >= last)
            return { 0.0f, 0.0f, nullptr, 0, 0 };
        const SkScalar step = edge.slope * SkScalar (columnsPerPixel) / SkScalar (rowsPerPixel);
        const SkScalar x = (edge.xAtTop + (bandTop + (SkScalar (first) + 0.5f) / SkScalar (rowsPerPixel) - edge.top) * edge.slope
                            - SkScalar (originX))
                           * SkScalar (columnsPerPixel);
        return { x, step, steps.data() + size_t (first) * size_t (cells + 1), last - first, int16_t (edge.direction) };
    }

    /** Adds the run's next crossing and moves it a sample row down. */
    void addCrossing (CrossingRun& run) const
    {
        const int cell = run.x <= 0.0f ? 0 : (run.x >= SkScalar (cells) ? cells : int (run.x));
        run.at[cell] = int16_t (run.at[cell] + run.direction);
        run.x += run.step;
        run.at += cells + 1;
        --run.count;
    }

    /** The first sample row of the band, 0 to sampleCount, whose centre lies
        at or below offset (pixel units from the band's top). */
    static int sampleRowAtOrBelow (SkScalar offset, int sampleCount)
    {
        // Rounded up by hand: std::ceil is a library call on the baseline instruction set.
        const SkScalar row = std::clamp (offset * SkScalar (rowsPerPixel) - 0.5f, 0.0f, SkScalar (sampleCount));
        const int below = int (row);
        return SkScalar (below) < row ? below + 1 : below;
    }

    /** Pixel rows per band: the band's steps stay within about 64 kB. */
    static int rowsPerBand (int width)
    {
        const int perPixelRow = rowsPerPixel * (width * columnsPerPixel + 1);
        return std::max (1, 32768 / perPixelRow);
    }

    /** Adds the samples of one sample row whose winding is not 0 to the
        pixels' counts and clears the row's steps. */
    void countCovered (int16_t* sampleRow)
    {
        static_assert (columnsPerPixel == SampleRowCoverage::cellsPerPixel);
        SampleRowCoverage::countCoveredSamples (sampleRow, counts.data(), columns);
    }

    int originX, originY, columns, rows;
    unsigned char* mask;
    int stride;
    int cells, bandRows;
    std::vector<int16_t>& steps;
    std::vector<uint16_t>& counts;
};

/** Writes the coverage of the edges into the mask covering the device pixels from (left, top). */
void rasterise (WindingWorkspace& workspace, int left, int top, int width, int height, unsigned char* mask, int stride)
{
    const std::vector<WindingEdge>& edges = workspace.edges;
    CoverageBands bands (left, top, width, height, mask, stride, workspace);
    const int bandRows = bands.getBandRows();
    const int bandCount = (height + bandRows - 1) / bandRows;

    // The edges in order of the band they start in.
    const auto firstBandOf = [&] (const WindingEdge& edge) {
        const SkScalar band = std::floor ((edge.top - SkScalar (top)) / SkScalar (bandRows));
        return int (std::clamp (band, 0.0f, SkScalar (bandCount - 1)));
    };
    std::vector<int>& starts = workspace.bandStarts;
    starts.assign (size_t (bandCount) + 1, 0);
    for (const auto& edge : edges)
        ++starts[size_t (firstBandOf (edge)) + 1];
    for (size_t b = 1; b < starts.size(); ++b)
        starts[b] += starts[b - 1];
    std::vector<const WindingEdge*>& ordered = workspace.ordered;
    ordered.resize (edges.size());
    {
        std::vector<int>& filled = workspace.bandEnds;
        filled.assign (starts.begin(), starts.end() - 1);
        for (const auto& edge : edges)
            ordered[size_t (filled[size_t (firstBandOf (edge))]++)] = &edge;
    }

    std::vector<const WindingEdge*>& active = workspace.active;
    active.clear();
    active.reserve (edges.size());
    for (int band = 0; band < bandCount; ++band)
    {
        const int firstRow = band * bandRows;
        const SkScalar bandTop = SkScalar (top + firstRow);
        std::erase_if (active, [bandTop] (const WindingEdge* edge) { return edge->bottom <= bandTop; });
        active.insert (active.end(), ordered.begin() + starts[size_t (band)], ordered.begin() + starts[size_t (band) + 1]);
        size_t k = 0;
        for (; k + 1 < active.size(); k += 2)
            bands.addCrossings (*active[k], *active[k + 1], firstRow);
        if (k < active.size())
            bands.addCrossings (*active[k], firstRow);
        bands.finishBand (firstRow);
    }
}
} // namespace

bool WindingCoverage::manyEdges (const SkPath& path)
{
    return path.countVerbs() >= windingVerbThreshold;
}

void WindingCoverage::fill (cairo_t* cr, const SkPath& path, const SkMatrix& matrix, const SkRect& visible)
{
    WindingWorkspace& workspace = threadWindingWorkspace();
    std::vector<WindingEdge>& edges = workspace.edges;
    edges.clear();
    edges.reserve (size_t (path.countVerbs()) * 4);
    EdgeCollector (matrix, edges).addPath (path);
    if (edges.empty())
        return;

    SkRect reach = SkRect::MakeLTRB (edges.front().xAtTop, edges.front().top, edges.front().xAtTop, edges.front().bottom);
    for (const auto& edge : edges)
    {
        const SkScalar xAtBottom = edge.xAtTop + (edge.bottom - edge.top) * edge.slope;
        reach.fLeft = std::min ({ reach.fLeft, edge.xAtTop, xAtBottom });
        reach.fRight = std::max ({ reach.fRight, edge.xAtTop, xAtBottom });
        reach.fTop = std::min (reach.fTop, edge.top);
        reach.fBottom = std::max (reach.fBottom, edge.bottom);
    }
    if (! reach.intersect (visible))
        return;
    paintCoverageMask (cr, reach, [&workspace] (int left, int top, int width, int height, unsigned char* mask, int stride) { rasterise (workspace, left, top, width, height, mask, stride); });
}
} // namespace sklayer
