#include "platform/skia/path/ConicToQuads.h"

#include <cmath>

namespace sklayer
{
namespace
{
constexpr int maxSubdivisions = 5;

/** How many halvings bring the conic within tolerance of its quadratic
    pieces. The distance between a conic and the quadratic on the same
    points is at most |w - 1| / (4 (w + 1)) times the length of
    p0 - 2 p1 + p2, and each halving divides it by about 4. */
int subdivisionsFor (const SkPoint p[3], SkScalar weight, SkScalar tolerance)
{
    const double a = double (weight) - 1.0;
    const double k = a / (4.0 * (2.0 + a));
    const double x = k * (p[0].fX - 2.0 * p[1].fX + p[2].fX);
    const double y = k * (p[0].fY - 2.0 * p[1].fY + p[2].fY);
    double error = std::sqrt (x * x + y * y);
    if (! std::isfinite (error))
        return 0;

    int n = 0;
    while (n < maxSubdivisions && error > tolerance)
    {
        error *= 0.25;
        ++n;
    }
    return n;
}

/** Halves a conic at t = 1/2: both halves have the weight sqrt((1 + w) / 2). */
void appendHalves (const SkPoint p[3], double weight, int depth, std::vector<SkPoint>& out)
{
    if (depth == 0)
    {
        out.push_back (p[1]);
        out.push_back (p[2]);
        return;
    }

    const double scale = 1.0 / (1.0 + weight);
    const auto blend = [scale, weight] (SkPoint a, SkPoint b) {
        return SkPoint { SkScalar ((a.fX + weight * b.fX) * scale), SkScalar ((a.fY + weight * b.fY) * scale) };
    };
    const SkPoint left = blend (p[0], p[1]);
    const SkPoint right = blend (p[2], p[1]);
    const SkPoint middle { (left.fX + right.fX) * 0.5f, (left.fY + right.fY) * 0.5f };
    const double halfWeight = std::sqrt ((1.0 + weight) * 0.5);

    const SkPoint first[3] = { p[0], left, middle };
    const SkPoint second[3] = { middle, right, p[2] };
    appendHalves (first, halfWeight, depth - 1, out);
    appendHalves (second, halfWeight, depth - 1, out);
}
} // namespace

int conicToQuads (const SkPoint conic[3], SkScalar weight, SkScalar tolerance, std::vector<SkPoint>& quadPoints)
{
    const int depth = subdivisionsFor (conic, weight, tolerance);
    appendHalves (conic, weight, depth, quadPoints);
    return 1 << depth;
}
} // namespace sklayer
