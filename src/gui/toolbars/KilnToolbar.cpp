#include "gui/toolbars/KilnToolbar.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "product/KilnPluginInfo.h"

namespace
{
constexpr int32_t toolbarSymbolFontId = 3;
constexpr uint32_t toolbarGlyphOutline = 0xff111111;

bool toolbarItemCycles (ForgeTaskButtonId id)
{
    using Id = ForgeTaskButtonId;
    return id == Id::Presets || id == Id::Preferences || id == Id::Diagnostics || id == Id::Language || id == Id::MidiLearn;
}

int toolbarItemShape (ForgeTaskButtonId id)
{
    const auto value = static_cast<int32_t> (id);
    const bool plainRectangle = value >= static_cast<int32_t> (ForgeTaskButtonId::Undo) && value <= static_cast<int32_t> (ForgeTaskButtonId::NextPreset);
    return plainRectangle ? KilnTextButton::rectangle : KilnTextButton::roundedRectangle;
}

bool toolbarItemIgnoresStateZero (ForgeTaskButtonId id)
{
    using Id = ForgeTaskButtonId;
    return id == Id::Undo || id == Id::Redo || id == Id::ZoomIn || id == Id::ZoomOut;
}
} // namespace

KilnToolbar::KilnToolbar (int id) : toolbarId (id)
{
    for (const auto& [buttonId, layout] : KilnPluginInfo::get().taskButtonLayout)
        if (layout.toolbar == toolbarId)
            addItem (buttonId);
}

KilnToolbar::~KilnToolbar() = default;

std::string KilnToolbar::itemName (ForgeTaskButtonId id)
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

void KilnToolbar::addItem (ForgeTaskButtonId id)
{
    auto item = std::make_unique<KilnTextButton> (static_cast<unsigned> (id), 2);
    item->setWantsKeyboardFocus (false);
    item->setCycleOnClick (toolbarItemCycles (id));
    item->setShape (toolbarItemShape (id));
    if (toolbarItemIgnoresStateZero (id))
        item->ignoreClicksInStateZero();
    item->setTooltip (itemName (id));
    item->setNeedsRedraw();
    addAndMakeVisible (*item);
    items.emplace (id, std::move (item));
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
    for (auto& [id, item] : items)
        due = item->needsRedraw (force) || due;
    return due;
}

uint32_t KilnToolbar::glyphColour() const
{
    return getScaffold()->findColour (KilnColourIds::text);
}

void KilnToolbar::setItemGlyph (ForgeTaskButtonId id, const char* glyph, float size, uint32_t offColour, uint32_t onColour)
{
    auto& item = getItem (id);
    item.setStateText (0, glyph, KilnTextStyle (toolbarSymbolFontId, offColour, 1, toolbarGlyphOutline, 0, size), false);
    item.setStateText (1, glyph, KilnTextStyle (toolbarSymbolFontId, onColour, 1, toolbarGlyphOutline, 0, size), false);
    item.setNeedsRedraw();
}
