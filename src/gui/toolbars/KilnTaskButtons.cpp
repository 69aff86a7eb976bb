#include "gui/toolbars/KilnTaskButtons.h"

#include "product/KilnPluginInfo.h"

KilnTaskButtons::KilnTaskButtons()
{
    for (const auto& [id, layout] : KilnPluginInfo::get().taskButtonLayout)
        if (layout.toolbar == 0)
            addButton (id);
    setInterceptsMouseClicks (false, true);
}

KilnTaskButtons::~KilnTaskButtons() = default;

juce::String KilnTaskButtons::buttonName (ForgeTaskButtonId id)
{
    switch (id)
    {
        case ForgeTaskButtonId::AdvancedControls: return "Advanced Controls";
        case ForgeTaskButtonId::ShowPluginOptions: return "Show Plugin Options";
        case ForgeTaskButtonId::GetCurrentSettings: return "Get Current Settings";
        default: return {};
    }
}

void KilnTaskButtons::addButton (ForgeTaskButtonId id)
{
    const bool advancedSwitch = id == ForgeTaskButtonId::AdvancedControls;
    auto button = std::make_unique<KilnTextButton> (static_cast<unsigned> (id), advancedSwitch ? 2 : 1);
    button->setWantsKeyboardFocus (false);
    if (! advancedSwitch)
    {
        button->setCycleOnClick (false);
        button->setHandCursor (true);
        button->setShape (KilnTextButton::roundedRectangle);
    }
    button->setTooltip (buttonName (id));
    button->setShadowed (false);
    button->setNeedsRedraw();
    addAndMakeVisible (*button);
    buttons.emplace (id, std::move (button));
}

void KilnTaskButtons::setShowsTooltips (bool shows)
{
    setTaskButtonsShowTooltips (buttons, shows);
}

void KilnTaskButtons::resized()
{
    placeTaskButtonsAtLayout (buttons, { getX(), 0 });
}

bool KilnTaskButtons::needsRedraw (bool force)
{
    for (auto& [id, button] : buttons)
        button->needsRedraw (force);
    return false;
}
