/*
 * Derives a window's width, scale and height from a requested scale, in that order.
 */
#include "gui/editor/window/KilnEditorWindowSize.h"

#include <algorithm>
#include <cmath>

KilnEditorWindowSize KilnEditorWindowSize::forPane (bool advancedPaneOpen, float scale, bool limitedHost) noexcept
{
    KilnEditorWindowSize size;
    if (limitedHost)
    {
        size.minimum = limitedMinimumWidth;
        size.maximum = limitedMaximumWidth;
    }
    const int base = advancedPaneOpen ? openWidth : closedWidth;
    const float factor = scale > 0.0f ? scale : 0.0f;
    // Clamped before the conversion: a huge scale gives the widest window.
    size.width = int (std::clamp (std::floor (factor * float (base)), float (size.minimum), float (size.maximum)));
    // Taken from the rounded and clamped width, not from the request: closed at 1.5 gives 679.5,
    // so width 679, scale about 1.4989 and height 602.
    size.scale = float (size.width) / float (base);
    size.height = int (std::floor (float (baseHeight) * size.scale));
    return size;
}
