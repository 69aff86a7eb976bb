#include "platform/skia/canvas/SampleRowCoverage.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sklayer
{
namespace
{
constexpr int cellsPerPixel = SampleRowCoverage::cellsPerPixel;

/** True when none of the pixel's 16 steps is set. */
bool hasNoSteps (const int16_t* pixelSteps)
{
    std::array<uint64_t, 4> words;
    std::memcpy (words.data(), pixelSteps, sizeof (words));
    return (words[0] | words[1] | words[2] | words[3]) == 0;
}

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

void countRowScalar (int16_t* steps, uint16_t* counts, int pixels)
{
    int winding = 0;
    for (int px = 0; px < pixels; ++px)
    {
        int16_t* pixelSteps = steps + px * cellsPerPixel;
        const int covered = hasNoSteps (pixelSteps) ? (winding != 0 ? cellsPerPixel : 0) : countPixelScalar (pixelSteps, winding);
        counts[px] = uint16_t (counts[px] + covered);
    }
    steps[pixels * cellsPerPixel] = 0;
}

#if defined(__SSE2__)
/** Set bits per byte value: the baseline instruction set has no bit count. */
constexpr std::array<uint8_t, 256> setBitsPerByte = [] {
    std::array<uint8_t, 256> table {};
    for (int value = 1; value < 256; ++value)
        table[size_t (value)] = uint8_t (table[size_t (value / 2)] + (value & 1));
    return table;
}();

constexpr int largestLaneWinding = 16383;
constexpr int16_t laneStepBias = 1024; // steps from -1024 to 1023 biased to 0 to 2047
constexpr int laneStepBits = 11;

bool allLanesZero (__m128i lanes)
{
    return _mm_movemask_epi8 (_mm_cmpeq_epi16 (lanes, _mm_setzero_si128())) == 0xffff;
}

/** True when every step lies within -1024 to 1023: then 16 of them move a
    winding of at most 16383 by no more than 16368, within the lanes. */
bool stepsFitLanes (__m128i low, __m128i high)
{
    const __m128i bias = _mm_set1_epi16 (laneStepBias);
    const __m128i outside = _mm_or_si128 (_mm_srli_epi16 (_mm_add_epi16 (low, bias), laneStepBits), _mm_srli_epi16 (_mm_add_epi16 (high, bias), laneStepBits));
    return allLanesZero (outside);
}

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

/** countPixelScalar on the pixel's steps in two registers, for steps and
    a winding within the lanes' range. */
int countPixelVector (__m128i lowSteps, __m128i highSteps, int& winding)
{
    const __m128i low = _mm_add_epi16 (prefixSums (lowSteps), _mm_set1_epi16 (int16_t (winding)));
    const __m128i high = _mm_add_epi16 (prefixSums (highSteps), broadcastLast (low));
    const __m128i zero = _mm_setzero_si128();
    const auto uncovered = unsigned (_mm_movemask_epi8 (_mm_packs_epi16 (_mm_cmpeq_epi16 (low, zero), _mm_cmpeq_epi16 (high, zero))));
    winding = int16_t (_mm_extract_epi16 (high, 7));
    return cellsPerPixel - setBitsPerByte[uncovered & 0xffu] - setBitsPerByte[uncovered >> 8];
}

void countRowVector (int16_t* steps, uint16_t* counts, int pixels)
{
    int winding = 0;
    for (int px = 0; px < pixels; ++px)
    {
        int16_t* pixelSteps = steps + px * cellsPerPixel;
        auto* lanes = reinterpret_cast<__m128i*> (pixelSteps);
        const __m128i low = _mm_loadu_si128 (lanes);
        const __m128i high = _mm_loadu_si128 (lanes + 1);
        int covered = winding != 0 ? cellsPerPixel : 0;
        if (! allLanesZero (_mm_or_si128 (low, high)))
        {
            if (std::abs (winding) <= largestLaneWinding && stepsFitLanes (low, high))
            {
                covered = countPixelVector (low, high, winding);
                _mm_storeu_si128 (lanes, _mm_setzero_si128());
                _mm_storeu_si128 (lanes + 1, _mm_setzero_si128());
            }
            else
                covered = countPixelScalar (pixelSteps, winding);
        }
        counts[px] = uint16_t (counts[px] + covered);
    }
    steps[pixels * cellsPerPixel] = 0;
}
#endif
} // namespace

void SampleRowCoverage::countCoveredSamples (int16_t* steps, uint16_t* counts, int pixels)
{
#if defined(__SSE2__)
    countRowVector (steps, counts, pixels);
#else
    countRowScalar (steps, counts, pixels);
#endif
}

void SampleRowCoverage::countCoveredSamplesScalar (int16_t* steps, uint16_t* counts, int pixels)
{
    countRowScalar (steps, counts, pixels);
}
} // namespace sklayer
