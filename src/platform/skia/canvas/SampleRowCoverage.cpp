#include "platform/skia/canvas/SampleRowCoverage.h"

#include <array>
#include <cstddef>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sklayer
{
namespace
{
constexpr int cellsPerPixel = SampleRowCoverage::cellsPerPixel;

/** Adds the pixel's 16 steps to `winding` one by one, counting the cells
    whose winding is not 0, and zeroes the steps. */
int countPixelScalar (int16_t* pixelSteps, int& winding)
{
    int covered = 0;
    for (int k = 0; k < cellsPerPixel; ++k)
    {
        winding += pixelSteps[k];
        covered += winding != 0 ? 1 : 0;
        pixelSteps[k] = 0;
    }
    return covered;
}

#if defined(__SSE2__)
/** Set bits per byte value: the baseline instruction set has no bit count. */
constexpr std::array<uint8_t, 256> setBitsPerByte = [] {
    std::array<uint8_t, 256> table {};
    for (int value = 1; value < 256; ++value)
        table[size_t (value)] = uint8_t (table[size_t (value / 2)] + (value & 1));
    return table;
}();

/** Sums of each lane and the lanes left of it (lane 0 lowest). */
__m128i prefixSums (__m128i lanes)
{
    lanes = _mm_add_epi16 (lanes, _mm_slli_si128 (lanes, 2));
    lanes = _mm_add_epi16 (lanes, _mm_slli_si128 (lanes, 4));
    return _mm_add_epi16 (lanes, _mm_slli_si128 (lanes, 8));
}

/** Lane 7 in every lane. */
__m128i broadcastLast (__m128i lanes)
{
    const __m128i upper = _mm_shufflehi_epi16 (lanes, _MM_SHUFFLE (3, 3, 3, 3));
    return _mm_unpackhi_epi64 (upper, upper);
}

/** countPixelScalar on 16-bit lanes: exact while no running sum leaves
    the int16 range, which |winding| + crossings <= 32767 ensures. */
int countPixelVector (int16_t* pixelSteps, int& winding)
{
    auto* lanes = reinterpret_cast<__m128i*> (pixelSteps);
    const __m128i low = _mm_add_epi16 (prefixSums (_mm_loadu_si128 (lanes)), _mm_set1_epi16 (int16_t (winding)));
    const __m128i high = _mm_add_epi16 (prefixSums (_mm_loadu_si128 (lanes + 1)), broadcastLast (low));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128 (lanes, zero);
    _mm_storeu_si128 (lanes + 1, zero);
    const auto uncovered = unsigned (_mm_movemask_epi8 (_mm_packs_epi16 (_mm_cmpeq_epi16 (low, zero), _mm_cmpeq_epi16 (high, zero))));
    winding = int16_t (_mm_extract_epi16 (high, 7));
    return cellsPerPixel - setBitsPerByte[uncovered & 0xffu] - setBitsPerByte[uncovered >> 8];
}

constexpr int largestLaneValue = 32767;
#endif

template <bool useVectors>
void countRow (int16_t* steps, uint16_t* touched, uint16_t* counts, int pixels)
{
    int winding = 0;
    for (int px = 0; px < pixels; ++px)
    {
        int covered = winding != 0 ? cellsPerPixel : 0;
        if (touched[px] != 0)
        {
            int16_t* pixelSteps = steps + px * cellsPerPixel;
#if defined(__SSE2__)
            if (useVectors && std::abs (winding) + int (touched[px]) <= largestLaneValue)
                covered = countPixelVector (pixelSteps, winding);
            else
#endif
                covered = countPixelScalar (pixelSteps, winding);
            touched[px] = 0;
        }
        counts[px] = uint16_t (counts[px] + covered);
    }
    steps[pixels * cellsPerPixel] = 0;
    touched[pixels] = 0;
}
} // namespace

void SampleRowCoverage::countCoveredSamples (int16_t* steps, uint16_t* touched, uint16_t* counts, int pixels)
{
    countRow<true> (steps, touched, counts, pixels);
}

void SampleRowCoverage::countCoveredSamplesScalar (int16_t* steps, uint16_t* touched, uint16_t* counts, int pixels)
{
    countRow<false> (steps, touched, counts, pixels);
}
} // namespace sklayer
