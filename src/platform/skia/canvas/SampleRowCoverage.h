#pragma once

#include <cstdint>

namespace sklayer
{
/** The covered samples of one sample row of a many-edged fill.

    The row holds 16 cells per pixel. Each cell holds the winding steps of
    the edges that cross the row in it, and `touched` the number of those
    crossings per pixel. A cell's winding is the sum of the steps from the
    row's left end up to it; the cell is covered when that sum is not 0.

    Both counts add each pixel's covered cells to counts[px] and zero the
    row's steps and touched counts, the entries at `pixels` (crossings right
    of the row) included. A pixel without crossings has the winding of its
    left neighbour throughout. They give the same counts for every input.

    Thread: any.
*/
class SampleRowCoverage
{
public:
    static constexpr int cellsPerPixel = 16;

    /** Sums a crossed pixel's cells in two SSE2 registers of 16-bit lanes
        where the instruction set has them; where such sums could overflow
        (|winding| plus the pixel's crossings above 32767) it sums that
        pixel as countCoveredSamplesScalar does.
        steps: pixels * 16 + 1 cells; touched: pixels + 1; counts: pixels. */
    static void countCoveredSamples (int16_t* steps, uint16_t* touched, uint16_t* counts, int pixels);

    /** Sums every cell one by one in 32-bit arithmetic. */
    static void countCoveredSamplesScalar (int16_t* steps, uint16_t* touched, uint16_t* counts, int pixels);
};
} // namespace sklayer
