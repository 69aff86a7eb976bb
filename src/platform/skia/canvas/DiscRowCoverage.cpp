#include "platform/skia/canvas/DiscRowCoverage.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sklayer
{
namespace
{
constexpr int discSampleRows = DiscRowCoverage::sampleRows;

/** The offset of sample row s from the top of its pixel row, in pixels. */
constexpr SkScalar sampleRowCentre (int s)
{
    return (SkScalar (s) + 0.5f) / SkScalar (discSampleRows);
}

#if defined(__SSE2__)
/** The disc's chord on each sample row of row y as its left and right ends
    (both the centre's x where the disc misses the sample row). */
void chordEnds (int y, SkPoint centre, SkScalar radius, float left[discSampleRows], float right[discSampleRows])
{
    const __m128 rowTop = _mm_set1_ps (SkScalar (y));
    const __m128 centreX = _mm_set1_ps (centre.fX);
    const __m128 centreY = _mm_set1_ps (centre.fY);
    const __m128 radiusSquared = _mm_set1_ps (radius * radius);
    for (int s = 0; s < discSampleRows; s += 4)
    {
        const __m128 offsets = _mm_setr_ps (sampleRowCentre (s), sampleRowCentre (s + 1), sampleRowCentre (s + 2), sampleRowCentre (s + 3));
        const __m128 dy = _mm_sub_ps (_mm_add_ps (rowTop, offsets), centreY);
        const __m128 halfChordSquared = _mm_sub_ps (radiusSquared, _mm_mul_ps (dy, dy));
        const __m128 halfChord = _mm_sqrt_ps (_mm_max_ps (halfChordSquared, _mm_setzero_ps()));
        _mm_storeu_ps (left + s, _mm_sub_ps (centreX, halfChord));
        _mm_storeu_ps (right + s, _mm_add_ps (centreX, halfChord));
    }
}
#endif
} // namespace

void DiscRowCoverage::add (float* coverage, int x0, int x1, int y, SkPoint centre, SkScalar radius)
{
#if defined(__SSE2__)
    // A missed sample row has a chord of width 0, whose overlaps are never
    // positive: it adds nothing, as the scalar loop skips it.
    float left[discSampleRows], right[discSampleRows];
    chordEnds (y, centre, radius, left, right);
    for (int x = x0; x < x1; x += 4)
    {
        const __m128i columns = _mm_add_epi32 (_mm_set1_epi32 (x), _mm_setr_epi32 (0, 1, 2, 3));
        const __m128 pixelLeft = _mm_cvtepi32_ps (columns);
        const __m128 pixelRight = _mm_cvtepi32_ps (_mm_add_epi32 (columns, _mm_set1_epi32 (1)));
        float* sums = coverage + (x - x0);
        __m128 sum = _mm_loadu_ps (sums);
        for (int s = 0; s < discSampleRows; ++s)
        {
            const __m128 overlap = _mm_sub_ps (_mm_min_ps (_mm_set1_ps (right[s]), pixelRight), _mm_max_ps (_mm_set1_ps (left[s]), pixelLeft));
            sum = _mm_add_ps (sum, _mm_and_ps (overlap, _mm_cmpgt_ps (overlap, _mm_setzero_ps())));
        }
        _mm_storeu_ps (sums, sum);
    }
#else
    addScalar (coverage, x0, x1, y, centre, radius);
#endif
}

void DiscRowCoverage::addScalar (float* coverage, int x0, int x1, int y, SkPoint centre, SkScalar radius)
{
    for (int s = 0; s < discSampleRows; ++s)
    {
        const SkScalar dy = SkScalar (y) + sampleRowCentre (s) - centre.fY;
        const SkScalar halfChordSquared = radius * radius - dy * dy;
        if (halfChordSquared <= 0.0f)
            continue;
        const SkScalar halfChord = std::sqrt (halfChordSquared);
        for (int x = x0; x < x1; ++x)
        {
            const SkScalar overlap = std::min (centre.fX + halfChord, SkScalar (x + 1)) - std::max (centre.fX - halfChord, SkScalar (x));
            if (overlap > 0.0f)
                coverage[x - x0] += overlap;
        }
    }
}
} // namespace sklayer
