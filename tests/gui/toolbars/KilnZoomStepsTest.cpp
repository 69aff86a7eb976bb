// The window-size steps on offer around the current scale, for limits that
// keep every step, some, or none.

#include "gui/toolbars/KilnZoomSteps.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
struct ZoomCase
{
    int percent;
    unsigned minWidth, maxWidth, baseWidth;
    bool canZoomIn, canZoomOut;
    float zoomOut, zoomIn;
};
} // namespace

TEST (ZoomSteps, StepsAroundTheNearestOneWithinTheWidthLimits)
{
    const ZoomCase cases[] = {
        { 100, 100, 2000, 453, true, true, 80, 120 },     // all five steps on offer
        { 200, 100, 2000, 453, false, true, 140, 200 },   // the last step: itself as zoom-in
        { 80, 100, 2000, 453, true, false, 80, 100 },     // the first step: itself as zoom-out
        { 110, 100, 2000, 453, true, true, 80, 120 },     // a tie between 100 and 120: the earlier
        { 130, 100, 2000, 709, true, true, 100, 140 },    // pane open: 200 % (1418) within; 120 wins the tie
        { 100, 100, 1000, 709, true, true, 80, 120 },     // 200 % (1418) beyond the limit
        { 140, 100, 900, 709, false, true, 100, 120 },    // 140 % (992.6) beyond: 120 is the last
        { 100, 5000, 6000, 453, false, false, 100, 100 }, // no step within the limits
        { 100, 453, 453, 453, false, false, 100, 100 },   // both ends included: 100 % alone
    };
    for (const auto& c : cases)
    {
        const auto steps = computeZoomSteps (c.percent, c.minWidth, c.maxWidth, c.baseWidth);
        SCOPED_TRACE (testing::Message() << c.percent << " % within " << c.minWidth << " to " << c.maxWidth << " of " << c.baseWidth);
        EXPECT_EQ (steps.canZoomIn, c.canZoomIn);
        EXPECT_EQ (steps.canZoomOut, c.canZoomOut);
        EXPECT_EQ (steps.zoomOutPercent, c.zoomOut);
        EXPECT_EQ (steps.zoomInPercent, c.zoomIn);
    }
}

TEST (ZoomSteps, TheFactorIsPrintedWithExactlyOneDecimal)
{
    const std::pair<float, const char*> cases[] = { { 80, "0.8" }, { 100, "1.0" }, { 120, "1.2" }, { 140, "1.4" }, { 200, "2.0" }, { 79.9f, "0.8" }, { 1000, "10.0" }, { 0, "0.0" } };
    for (const auto& [percent, text] : cases)
        EXPECT_EQ (zoomFactorText (percent), text) << percent;
}
