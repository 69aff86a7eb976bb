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
    for (auto& [id, button] : buttons)
        button->setShowsTooltip (shows);
}

void KilnTaskButtons::resized()
{
    const auto& layout = KilnPluginInfo::get().taskButtonLayout;
    for (auto& [id, button] : buttons)
    {
        const auto& bounds = layout.at (id).bounds;
        button->setBounds (static_cast<int> (bounds.x) - getX(), static_cast<int> (bounds.y), static_cast<int> (bounds.width),
                           static_cast<int> (bounds.height));
    }
}

bool KilnTaskButtons::needsRedraw (bool force)
{
    for (auto& [id, button] : buttons)
        button->needsRedraw (force);
    return false;
}
