#pragma once

#include "gui/controls/button/KilnTextButton.h"
#include "product/ForgeTaskButtonId.h"

#include <map>
#include <memory>

/** The text buttons of a toolbar or of the task strip by their ids, owned by
    the map and children of their toolbar. */
using KilnTaskButtonMap = std::map<ForgeTaskButtonId, std::unique_ptr<KilnTextButton>>;

/** Gives each button its layout rectangle (window pixels, each edge
    truncated toward zero) less `origin`; a button without a layout row throws
    std::out_of_range "map::at:  key not found". Message thread. */
void placeTaskButtonsAtLayout (const KilnTaskButtonMap& buttons, juce::Point<int> origin);

/** Whether every button shows its tooltip on hover. Message thread. */
void setTaskButtonsShowTooltips (const KilnTaskButtonMap& buttons, bool shows);
