#pragma once

#include <string>

/** The window-size steps on offer around the current scale: whether the
    window can grow or shrink by a step, and the percentages of the steps
    below and above the one nearest the current scale. */
struct ZoomSteps
{
    bool canZoomIn = false;
    bool canZoomOut = false;
    float zoomOutPercent = 100.0f;
    float zoomInPercent = 100.0f;
};

/** The steps 80, 100, 120, 140 and 200 % whose window width (baseWidth
    times the step, in single precision) lies within [minWidth, maxWidth].
    Without any, neither direction is on offer and both percentages are 100.
    Otherwise the window can grow while below the last step and shrink while
    above the first; the step nearest `currentPercent` (the earlier on a tie)
    has its neighbours as the zoom-out and zoom-in percentages, itself at
    either end of the list. Plain C++, any thread. */
ZoomSteps computeZoomSteps (int currentPercent, unsigned minWidth, unsigned maxWidth, unsigned baseWidth);

/** A step's percentage as a window-size factor with exactly one decimal:
    percent / 100 rounded to tenths, halves away from zero (120 gives "1.2",
    200 gives "2.0"). Plain C++, any thread. */
std::string zoomFactorText (float percent);
