/*
 * Works out which window-size steps fit the allowed widths, which of them lie next to the current
 * scale, and how a factor is written. computeZoomSteps() filters the fixed table, finds the
 * nearest remaining step and takes its neighbours. The table must stay in ascending order, because
 * the first and last kept steps serve as the limits.
 */
#include "gui/toolbars/KilnZoomSteps.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
struct OfferedZoomStep
{
    int percent;
    float widthFactor;
};

constexpr std::array<OfferedZoomStep, 5> offeredZoomSteps { { { 80, 0.8f }, { 100, 1.0f }, { 120, 1.2f }, { 140, 1.4f }, { 200, 2.0f } } };

std::vector<int> zoomStepsWithin (unsigned minWidth, unsigned maxWidth, unsigned baseWidth)
{
    const auto base = static_cast<float> (baseWidth);
    std::vector<int> kept;
    for (const auto& step : offeredZoomSteps)
    {
        // With a base of 500 and limits of 400 and 800, the widths 400, 500, 600 and 700 pass and
        // 1000 does not, which leaves the steps 80 to 140.
        const float width = step.widthFactor * base;
        if (width >= static_cast<float> (minWidth) && width <= static_cast<float> (maxWidth))
            kept.push_back (step.percent);
    }
    return kept;
}

std::size_t nearestZoomStep (const std::vector<int>& steps, int currentPercent)
{
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (std::abs (steps[i] - currentPercent) < std::abs (steps[nearest] - currentPercent))
            nearest = i;
    return nearest;
}
} // namespace

ZoomSteps computeZoomSteps (int currentPercent, unsigned minWidth, unsigned maxWidth, unsigned baseWidth)
{
    const auto steps = zoomStepsWithin (minWidth, maxWidth, baseWidth);
    if (steps.empty())
        return {};

    const std::size_t nearest = nearestZoomStep (steps, currentPercent);
    ZoomSteps result;
    result.canZoomIn = currentPercent < steps.back();
    result.canZoomOut = steps.front() < currentPercent;
    // At 90 with 80 and 100 kept, the tie goes to 80, the first step, so zoom-out stays at 80 and
    // zoom-in is 100.
    result.zoomOutPercent = static_cast<float> (steps[nearest == 0 ? 0 : nearest - 1]);
    result.zoomInPercent = static_cast<float> (steps[nearest + 1 < steps.size() ? nearest + 1 : nearest]);
    return result;
}

std::string zoomFactorText (float percent)
{
    // 120 gives 12 tenths, which are printed as 1 and 2 around the point.
    const long tenths = std::lround (percent / 100.0f / 0.1f);
    const long whole = std::labs (tenths);
    return std::string (tenths < 0 ? "-" : "") + std::to_string (whole / 10) + "." + std::to_string (whole % 10);
}
