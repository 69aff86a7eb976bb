#include "platform/skia/canvas/SampleRowCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
using sklayer::SampleRowCoverage;

/** One sample row as the fill leaves it: winding steps per cell. */
struct SampleRowSteps
{
    explicit SampleRowSteps (int pixelCount)
        : pixels (pixelCount), steps (size_t (pixelCount * SampleRowCoverage::cellsPerPixel + 1), 0)
    {
    }

    /** `count` crossings in one cell (the cell at pixels * 16 lies right of the row). */
    void cross (int cell, int direction, int count = 1)
    {
        steps[size_t (cell)] = int16_t (steps[size_t (cell)] + direction * count);
    }

    int pixels;
    std::vector<int16_t> steps;
};

struct SampleRowCase
{
    std::string name;
    std::function<void (SampleRowSteps&, std::mt19937&)> fill;
};

void crossAtRandom (SampleRowSteps& row, std::mt19937& random, int crossings)
{
    std::uniform_int_distribution<int> cell (0, row.pixels * SampleRowCoverage::cellsPerPixel);
    std::bernoulli_distribution downwards (0.5);
    for (int k = 0; k < crossings; ++k)
        row.cross (cell (random), downwards (random) ? 1 : -1);
}

/** Pairs of opposite crossings within each pixel: the winding leaves every pixel as it entered. */
void crossInCancellingPairs (SampleRowSteps& row, std::mt19937& random)
{
    std::uniform_int_distribution<int> offset (0, SampleRowCoverage::cellsPerPixel - 1);
    std::uniform_int_distribution<int> pairs (0, 6);
    for (int px = 0; px < row.pixels; ++px)
        for (int k = pairs (random); k > 0; --k)
        {
            const int base = px * SampleRowCoverage::cellsPerPixel;
            row.cross (base + offset (random), 1);
            row.cross (base + offset (random), -1);
        }
}

/** Thousands of crossings in a few cells: windings past 32767 and whole multiples of 65536. */
void crossInHeaps (SampleRowSteps& row, std::mt19937& random)
{
    std::uniform_int_distribution<int> offset (0, SampleRowCoverage::cellsPerPixel - 1);
    for (int px = 0; px < row.pixels; px += 3)
        row.cross (px * SampleRowCoverage::cellsPerPixel + offset (random), 1, 16384);
    crossAtRandom (row, random, 200);
}

/** Steps of about 1024 in a cell, mostly upwards: the winding passes 16383
    after a dozen pixels, and cells lie either side of the lanes' bounds. */
void crossNearLaneBounds (SampleRowSteps& row, std::mt19937& random)
{
    std::uniform_int_distribution<int> offset (0, SampleRowCoverage::cellsPerPixel - 1);
    std::uniform_int_distribution<int> size (1022, 1025);
    std::bernoulli_distribution downwards (0.2);
    for (int px = 0; px < row.pixels; ++px)
        row.cross (px * SampleRowCoverage::cellsPerPixel + offset (random), downwards (random) ? -1 : 1, size (random));
}
} // namespace

TEST (SampleRowCoverageTest, TheVectorCountEqualsTheScalarCount)
{
    const std::vector<SampleRowCase> cases {
        { "sparse", [] (SampleRowSteps& row, std::mt19937& random) { crossAtRandom (row, random, 40); } },
        { "dense", [] (SampleRowSteps& row, std::mt19937& random) { crossAtRandom (row, random, 4000); } },
        { "cancelling", crossInCancellingPairs },
        { "near-lane-bounds", crossNearLaneBounds },
        { "beyond-16-bits", crossInHeaps },
    };
    std::mt19937 random (58);
    for (const auto& c : cases)
        for (const int pixels : { 1, 7, 108 })
            for (int trial = 0; trial < 20; ++trial)
            {
                SCOPED_TRACE (c.name + ", " + std::to_string (pixels) + " pixels, trial " + std::to_string (trial));
                SampleRowSteps vectorRow (pixels);
                c.fill (vectorRow, random);
                SampleRowSteps scalarRow = vectorRow;
                std::vector<uint16_t> vectorCounts (size_t (pixels), 3), scalarCounts (size_t (pixels), 3);

                SampleRowCoverage::countCoveredSamples (vectorRow.steps.data(), vectorCounts.data(), pixels);
                SampleRowCoverage::countCoveredSamplesScalar (scalarRow.steps.data(), scalarCounts.data(), pixels);

                ASSERT_EQ (vectorCounts, scalarCounts);
                EXPECT_TRUE (std::all_of (vectorRow.steps.begin(), vectorRow.steps.end(), [] (int16_t s) { return s == 0; }));
            }
}
