/*
 * Applies a placement or a tooltip setting to every button in a map, taking the rectangles from
 * the product's layout table.
 */
#include "gui/toolbars/KilnTaskButtonMap.h"

#include "product/KilnPluginInfo.h"

void placeTaskButtonsAtLayout (const KilnTaskButtonMap& buttons, juce::Point<int> origin)
{
    const auto& layout = KilnPluginInfo::get().taskButtonLayout;
    for (const auto& [id, button] : buttons)
    {
        const auto& bounds = layout.at (id).bounds;
        // Position is truncated before the origin comes off: x = 100.7 with origin 40 gives 60.
        button->setBounds (static_cast<int> (bounds.x) - origin.x, static_cast<int> (bounds.y) - origin.y, static_cast<int> (bounds.width),
                           static_cast<int> (bounds.height));
    }
}

void setTaskButtonsShowTooltips (const KilnTaskButtonMap& buttons, bool shows)
{
    for (const auto& [id, button] : buttons)
        button->setShowsTooltip (shows);
}
