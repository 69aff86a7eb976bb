/*
 * Builds a toolbar's buttons from the product's task-button layout and keeps their look, tooltips
 * and states current. The constructor and a theme change take the same path: both walk the layout
 * and pass each id of this toolbar to addItem(), which creates the button the first time and
 * reuses it afterwards. The `items` map is therefore filled during construction, and the later
 * calls work on the buttons it holds.
 */
#include "gui/toolbars/KilnToolbar.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/toolbars/KilnToolbarItemLook.h"
#include "gui/toolbars/KilnZoomSteps.h"
#include "product/KilnPluginInfo.h"

KilnToolbar::KilnToolbar (int id) : toolbarId (id)
{
    // Runs in the base constructor, so the virtual itemName() that addItem() calls is this class's
    // version, even for a derived toolbar.
    styleEveryItem();
}

KilnToolbar::~KilnToolbar() = default;

std::string KilnToolbar::itemName (ForgeTaskButtonId id) const
{
    using Id = ForgeTaskButtonId;
    switch (id)
    {
        case Id::Undo: return "Undo";
        case Id::Redo: return "Redo";
        case Id::PrevPreset: return "Prev Preset";
        case Id::Presets: return "Presets";
        case Id::NextPreset: return "Next Preset";
        case Id::ToggleA:
        case Id::ToggleB: return "Toggle A/B";
        case Id::Preferences: return "Preferences";
        case Id::Diagnostics: return "Diagnostics";
        case Id::Manual: return "Manual";
        case Id::Language: return "Language";
        case Id::SettingsURL: return "Settings URL";
        case Id::ZoomIn:
        case Id::ZoomOut: return "Zoom";
        case Id::MidiLearn: return "MIDI Learn";
        default: return {};
    }
}

void KilnToolbar::styleEveryItem()
{
    for (const auto& [buttonId, layout] : KilnPluginInfo::get().taskButtonLayout)
        if (layout.toolbar == toolbarId)
            addItem (buttonId);
}

void KilnToolbar::addItem (ForgeTaskButtonId id)
{
    auto found = items.find (id);
    if (found == items.end())
        found = items.emplace (id, std::make_unique<KilnTextButton> (static_cast<unsigned> (id), 2)).first;

    auto& item = *found->second;
    applyToolbarItemLook (item, id, glyphColour());
    item.setTooltip (itemName (id));
    // The parent check keeps a restyled item from being added and shown a second time.
    if (item.getParentComponent() != this)
        addAndMakeVisible (item);
}

void KilnToolbar::lookAndFeelChanged()
{
    styleEveryItem();
}

void KilnToolbar::setShowsTooltips (bool shows)
{
    setTaskButtonsShowTooltips (items, shows);
}

void KilnToolbar::resized()
{
    placeTaskButtonsAtLayout (items, getPosition());
}

bool KilnToolbar::needsRedraw (bool force)
{
    bool due = false;
    // The call stands before `|| due` so that it runs for each item; the other way round, the
    // first item due would keep the rest from being asked.
    for (auto& [id, item] : items)
        due = item->needsRedraw (force) || due;
    return due;
}

void KilnToolbar::resetMenuButtons()
{
    using Id = ForgeTaskButtonId;
    for (const auto id : { Id::Preferences, Id::Diagnostics, Id::MidiLearn })
        getItem (id).setState (0, KilnTextButton::Animation::none);
    if (hasItem (Id::Language))
        getItem (Id::Language).setState (0, KilnTextButton::Animation::none);
}

void KilnToolbar::updateZoomButtons (int currentPercent, unsigned minWidth, unsigned maxWidth, unsigned baseWidth)
{
    using Id = ForgeTaskButtonId;
    if (! hasItem (Id::ZoomIn) || ! hasItem (Id::ZoomOut))
        return;

    const auto steps = computeZoomSteps (currentPercent, minWidth, maxWidth, baseWidth);
    // State 0 is the dimmed state in which styleBannerItem() makes the zoom items ignore clicks,
    // so setting the state is enough to turn a direction off.
    getItem (Id::ZoomIn).setState (steps.canZoomIn ? 1 : 0, KilnTextButton::Animation::none);
    getItem (Id::ZoomOut).setState (steps.canZoomOut ? 1 : 0, KilnTextButton::Animation::none);
    // At 100 with the steps 80 and 120 on offer, the tooltips read "Zoom: 1.2x" and "Zoom: 0.8x".
    getItem (Id::ZoomIn).setTooltip (itemName (Id::ZoomIn) + ": " + zoomFactorText (steps.zoomInPercent) + "x");
    getItem (Id::ZoomOut).setTooltip (itemName (Id::ZoomOut) + ": " + zoomFactorText (steps.zoomOutPercent) + "x");
}

uint32_t KilnToolbar::glyphColour() const
{
    return getScaffold()->findColour (KilnColourIds::text);
}
