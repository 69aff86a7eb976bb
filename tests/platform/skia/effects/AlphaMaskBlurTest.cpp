/*
 * Blurs 8-bit coverage masks in place and compares the result with the exact Gaussian integral, or
 * with its own mirror image. The masks are sized from the blur's reach, so that borders do not
 * disturb the pixels being read. The last test covers the conversion from a blur radius to sigma.
 */
#include "platform/skia/effects/AlphaMaskBlur.h"
#include "platform/skia/effects/SkBlurMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A zeroed mask whose rows are 3 bytes longer than its width, so that code mixing up width and
// stride would read or write the wrong pixels.
struct Mask
{
    int width, height;
    size_t rowBytes;
    std::vector<uint8_t> bytes;

    // rowBytes has to stay declared before bytes, because members are initialised in declaration
    // order and the buffer's size depends on it.
    Mask (int w, int h) : width (w), height (h), rowBytes (size_t (w) + 3), bytes (rowBytes * size_t (h), 0) {}
    uint8_t& at (int x, int y) { return bytes[size_t (y) * rowBytes + size_t (x)]; }
    void blur (float sigma) { sklayer::blurAlphaMask (bytes.data(), width, height, rowBytes, sigma); }
};

/** 255 times the area of a Gaussian left of x, for an edge at `edge`. */
double stepProfile (double x, double edge, double sigma)
{
    // At the edge itself erfc (0) is 1, which gives 127.5; far to the right the value nears 255.
    return 255.0 * 0.5 * std::erfc ((edge - x) / (sigma * std::sqrt (2.0)));
}

struct BlurCase
{
    float sigma;
    double tolerance; ///< levels: a kernel sampled at whole pixels is coarse at sigma 0.8; from sigma 2 three boxes stand in for the Gaussian
};
} // namespace

TEST (AlphaMaskBlurTest, AnEdgeBlursIntoTheGaussianProfile)
{
    for (const BlurCase c : { BlurCase { 0.8f, 4.0 }, BlurCase { 1.65f, 1.5 }, BlurCase { 3.3f, 7.0 }, BlurCase { 12.0f, 7.0 } })
    {
        // Tall enough that the middle row sees no top or bottom edge.
        const int width = 160, edge = 80, height = 2 * sklayer::blurReach (c.sigma) + 3, middle = height / 2;
        Mask mask (width, height);
        for (int y = 0; y < height; ++y)
            for (int x = edge; x < width; ++x)
                mask.at (x, y) = 255;
        mask.blur (c.sigma);
        // The window widens with sigma, truncated to whole pixels: 78 to 81 for sigma 0.8, 66 to
        // 93 for 3.3. The 0.5 compares at pixel centres.
        for (int x = edge - 4 * int (c.sigma) - 2; x < edge + 4 * int (c.sigma) + 2; ++x)
            EXPECT_NEAR (mask.at (x, middle), stepProfile (x + 0.5, edge, c.sigma), c.tolerance) << "sigma " << c.sigma << " x " << x;
    }
}

TEST (AlphaMaskBlurTest, ABarSpreadsSymmetricallyAboutThreeSigmaAndNoFurther)
{
    for (const float sigma : { 1.2f, 4.0f })
    {
        const int size = 101, centre = 50;
        Mask mask (size, size);
        for (int y = centre - 2; y <= centre + 2; ++y)
            for (int x = centre - 2; x <= centre + 2; ++x)
                mask.at (x, y) = 255;
        mask.blur (sigma);
        const int reach = sklayer::blurReach (sigma);
        // Left and right must match exactly, while up and down may differ by one level.
        for (int d = 0; d <= reach + 4; ++d)
        {
            EXPECT_EQ (mask.at (centre - d, centre), mask.at (centre + d, centre)) << "sigma " << sigma << " d " << d;
            EXPECT_NEAR (mask.at (centre, centre - d), mask.at (centre + d, centre), 1) << "sigma " << sigma << " d " << d;
        }
        // The square ends at centre + 2. A pixel about one sigma beyond must still be visibly
        // covered, which shows that the blur happened; one pixel past the reach must be exactly
        // zero.
        EXPECT_GT (mask.at (centre + 2 + int (sigma), centre), 20) << "sigma " << sigma;
        EXPECT_EQ (mask.at (centre + 3 + reach, centre), 0) << "sigma " << sigma;
        EXPECT_EQ (mask.at (centre + 3 + reach, centre + 3 + reach), 0) << "sigma " << sigma;
    }
}

TEST (AlphaMaskBlurTest, RadiusToSigmaFollowsTheDrawingToolsRule)
{
    EXPECT_FLOAT_EQ (SkBlurMask::ConvertRadiusToSigma (2), 0.57735f * 2 + 0.5f);
    EXPECT_FLOAT_EQ (SkBlurMask::ConvertRadiusToSigma (0.5f), 0.57735f * 0.5f + 0.5f);
    // Without a positive radius the 0.5 offset is dropped too, so no blur remains.
    EXPECT_EQ (SkBlurMask::ConvertRadiusToSigma (0), 0);
    EXPECT_EQ (SkBlurMask::ConvertRadiusToSigma (-3), 0);
    EXPECT_EQ (SkBlurMask::ConvertRadiusToSigma (NAN), 0);
}
