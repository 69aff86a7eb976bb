#pragma once

#include <cstdint>

namespace sklayer
{
/** The covered samples of one sample row of a many-edged fill.

    The row holds 16 cells per pixel. Each cell holds the winding steps of
    the edges that cross the row in it. A cell's winding is the sum of the
    steps from the row's left end up to it; the cell is covered when that
    sum is not 0.

    Both counts add each pixel's covered cells to counts[px] and zero the
    row's steps, the cell at pixels * 16 (crossings right of the row)
    included. A pixel whose steps are all 0 has the winding of its left
    neighbour throughout. They give the same counts for every input.

    Thread: any.
*/
class SampleRowCoverage
{
public:
    static constexpr int cellsPerPixel = 16;

    /** Sums a pixel's cells in two SSE2 registers of 16-bit lanes where the
        instruction set has them; a pixel whose sums could leave that range
        (|winding| above 16383 or a cell's steps outside -1024 to 1023) is
        summed as countCoveredSamplesScalar does.
        steps: pixels * 16 + 1 cells; counts: pixels. */
    static void countCoveredSamples (int16_t* steps, uint16_t* counts, int pixels);

    /** Sums every cell one by one in 32-bit arithmetic. */
    static void countCoveredSamplesScalar (int16_t* steps, uint16_t* counts, int pixels);
};
} // namespace sklayer
