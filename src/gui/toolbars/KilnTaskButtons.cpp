/*
 * Builds and lays out the strip of buttons whose layout rows carry toolbar 0. The constructor
 * walks the layout table and creates each one through addButton(), which stores it in the buttons
 * map; the later calls for tooltips, placement and redrawing work on that map. A further strip
 * button needs a case in both stripButtonLabel() and buttonName() besides its row, or it gets an
 * empty label and an empty tooltip.
 */
#include "gui/toolbars/KilnTaskButtons.h"

#include "gui/toolbars/KilnToolbarItemLook.h"
#include "product/KilnFontId.h"
#include "product/KilnPluginInfo.h"

#include <string>
#include <utility>

namespace
{
constexpr uint32_t stripLabelColour = 0xFFFFFFFFu;
constexpr uint32_t stripLabelOutline = 0xFF111111u;

/** The label of a strip button: its text and font id. */
std::pair<std::string, int32_t> stripButtonLabel (ForgeTaskButtonId id)
{
    switch (id)
    {
        case ForgeTaskButtonId::AdvancedControls: return { glyphText (0xE118), KilnFontId::symbols };
        case ForgeTaskButtonId::ShowPluginOptions: return { "D", KilnFontId::pluginSymbols };
        case ForgeTaskButtonId::GetCurrentSettings: return { "A", KilnFontId::pluginSymbols };
        default: return { {}, KilnFontId::symbols };
    }
}
} // namespace

KilnTaskButtons::KilnTaskButtons()
{
    for (const auto& [id, layout] : KilnPluginInfo::get().taskButtonLayout)
        if (layout.toolbar == 0)
            addButton (id);
    // Clicks between the buttons pass through to whatever lies behind the strip, while the buttons
    // still take theirs.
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
    const auto& row = KilnPluginInfo::get().taskButton (id);
    const bool advancedSwitch = id == ForgeTaskButtonId::AdvancedControls;
    // The advanced switch needs two states, on and off; the others have a single state and are
    // told below not to cycle.
    auto button = std::make_unique<KilnTextButton> (static_cast<unsigned> (row.id), advancedSwitch ? 2 : 1);
    const auto [text, fontId] = stripButtonLabel (id);
    button->setText (text, KilnTextStyle (fontId, stripLabelColour, 1, stripLabelOutline, 0, static_cast<float> (row.glyphSize)), false);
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
    // The strip as parent does not own the button; the map entry below keeps it alive.
    addAndMakeVisible (*button);
    buttons.emplace (id, std::move (button)); // a second button of an id is deleted, leaving the strip
}

void KilnTaskButtons::setShowsTooltips (bool shows)
{
    setTaskButtonsShowTooltips (buttons, shows);
}

void KilnTaskButtons::resized()
{
    // Layout x is in window pixels, so the strip's own x comes off: a button at 460 in a strip at
    // 453 lands on 7. The y is used as laid out.
    placeTaskButtonsAtLayout (buttons, { getX(), 0 });
}

bool KilnTaskButtons::needsRedraw (bool force)
{
    for (auto& [id, button] : buttons)
        button->needsRedraw (force);
    // Each button has been asked above; the strip reports nothing to redraw for itself.
    return false;
}
