#include "platform/skia/canvas/DiscRowCoverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
using sklayer::DiscRowCoverage;

struct DiscRadiusCase
{
    std::string name;
    SkScalar radius;
};
} // namespace

TEST (DiscRowCoverageTest, TheVectorSumsEqualTheScalarSumsBitForBit)
{
    // Radii of the dots at scale 1 and 2, a wide dot, and one thinner than
    // a sample row, over centres at random sub-pixel positions; every row
    // the disc touches, and the rows just above and below it.
    const std::vector<DiscRadiusCase> cases {
        { "half", 0.5f },
        { "one", 1.0f },
        { "wide", 3.7f },
        { "thin", 0.04f },
    };
    std::mt19937 random (58);
    std::uniform_real_distribution<float> position (-20.0f, 20.0f);
    std::uniform_real_distribution<float> earlier (0.0f, 2.0f);
    for (const auto& c : cases)
        for (int trial = 0; trial < 200; ++trial)
        {
            const SkPoint centre { position (random), position (random) };
            const int x0 = int (std::floor (centre.fX - c.radius));
            const int x1 = int (std::ceil (centre.fX + c.radius));
            const float before = earlier (random); // sums of discs laid earlier
            for (int y = int (std::floor (centre.fY - c.radius)) - 1; y <= int (std::ceil (centre.fY + c.radius)); ++y)
            {
                SCOPED_TRACE (c.name + ", centre (" + std::to_string (centre.fX) + ", " + std::to_string (centre.fY) + "), row " + std::to_string (y));
                std::vector<float> vectorSums (size_t (x1 - x0 + 3), before), scalarSums (vectorSums);
                DiscRowCoverage::add (vectorSums.data(), x0, x1, y, centre, c.radius);
                DiscRowCoverage::addScalar (scalarSums.data(), x0, x1, y, centre, c.radius);
                for (int x = 0; x < x1 - x0; ++x)
                    ASSERT_EQ (std::memcmp (&vectorSums[size_t (x)], &scalarSums[size_t (x)], sizeof (float)), 0)
                        << "pixel " << x0 + x << ": " << vectorSums[size_t (x)] << " against " << scalarSums[size_t (x)];
            }
        }
}
