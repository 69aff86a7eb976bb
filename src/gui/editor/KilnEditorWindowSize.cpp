/*
 * Computes the window's size, taking the height from the clamped width.
 */
#include "gui/editor/KilnEditorWindowSize.h"

#include <algorithm>
#include <cmath>

KilnEditorWindowSize KilnEditorWindowSize::forPane (bool advancedPaneOpen, float scale) noexcept
{
    const int base = advancedPaneOpen ? openWidth : closedWidth;
    // Not-a-number fails this comparison too. Scale 1.5 with the pane closed gives 679 by 602.
    const double factor = scale > 0.0f ? double (scale) : 0.0;
    const int width = std::clamp (int (std::floor (factor * base)), minimumWidth, maximumWidth);
    const int height = int (std::floor (double (baseHeight) * width / base));
    return { width, height };
}
