/*
 * Sets up a non-opaque tooltip window that ignores the pointer within a margin along its edges.
 */
#include "gui/foundation/tooltip/KilnTooltipWindow.h"

#include <algorithm>

KilnTooltipWindow::KilnTooltipWindow() : juce::TooltipWindow (nullptr, delayMs)
{
    setOpaque (false);
}

bool KilnTooltipWindow::hitTest (int x, int y)
{
    // A width of 100 takes clicks for x from 12 to 87; at 24 or less, every x is margin.
    const bool inMargin = x < clickThroughMargin || y < clickThroughMargin
                          || x >= std::max (getWidth() - clickThroughMargin, clickThroughMargin)
                          || y >= std::max (getHeight() - clickThroughMargin, clickThroughMargin);
    return ! inMargin && juce::Component::hitTest (x, y);
}
