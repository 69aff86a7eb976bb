#include "gui/toolbars/KilnMainToolbar.h"

#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "product/KilnPluginInfo.h"

namespace
{
constexpr const char* undoGlyph = "\xee\x84\x90"; // U+E110 of the symbols font
constexpr const char* redoGlyph = "\xee\x84\x91"; // U+E111
constexpr float undoRedoGlyphSize = 14.0f;
constexpr float unavailableAlpha = float (0x59) / 255.0f;
constexpr uint32_t transparentWhite = 0x00ffffff;

constexpr int32_t presetNameFontUpright = 0;
constexpr int32_t presetNameFontItalic = 1;
constexpr float presetNameSize = 14.0f;
constexpr float presetNameMargin = 20.0f;
} // namespace

KilnMainToolbar::KilnMainToolbar (int abSlot) : KilnToolbar (1)
{
    for (const auto id : { ForgeTaskButtonId::Undo, ForgeTaskButtonId::Redo })
    {
        getItem (id).setSlotColour (KilnTextButton::fillOff, transparentWhite);
        getItem (id).setSlotColour (KilnTextButton::fillOn, transparentWhite);
    }
    styleUndoRedo();
    setABSlot (abSlot);
}

KilnMainToolbar::~KilnMainToolbar() = default;

float KilnMainToolbar::presetNameWidth()
{
    return KilnPluginInfo::get().taskButton (ForgeTaskButtonId::Presets).bounds.width - presetNameMargin;
}

void KilnMainToolbar::styleUndoRedo()
{
    const uint32_t colour = glyphColour();
    const uint32_t dimmed = KilnColourBytes::withAlpha (colour, unavailableAlpha);
    const uint32_t full = KilnColourBytes::withAlpha (colour, 1.0f);
    setItemGlyph (ForgeTaskButtonId::Undo, undoGlyph, undoRedoGlyphSize, dimmed, full);
    setItemGlyph (ForgeTaskButtonId::Redo, redoGlyph, undoRedoGlyphSize, dimmed, full);
}

void KilnMainToolbar::setPresetName (const juce::String& name, bool force)
{
    if (presetName == name)
        return;
    presetName = name;
    layInPresetName (force);
}

void KilnMainToolbar::setPresetModified (bool modified)
{
    if (presetModified == modified)
        return;
    presetModified = modified;
    layInPresetName (false);
}

void KilnMainToolbar::layInPresetName (bool force)
{
    if (! presetName.has_value() || ! presetModified.has_value())
        return;

    auto label = std::make_shared<KilnTextButton::ButtonData>();
    label->paragraph = std::make_unique<KilnParagraph>();
    label->paragraph->buildParagraph (true);
    const int32_t fontId = *presetModified ? presetNameFontItalic : presetNameFontUpright;
    label->paragraph->addText (presetName->toStdString(), KilnTextStyle (fontId, glyphColour(), 1, 0xff111111, 0, presetNameSize));
    label->paragraph->layout (presetNameWidth());

    auto& presets = getItem (ForgeTaskButtonId::Presets);
    for (unsigned state = 0; state < presets.getNumStates(); ++state)
        presets.setButtonData (state, label, force && state == presets.getState());
    presets.setNeedsRedraw();
}

void KilnMainToolbar::setUndoRedoAvailable (bool canUndo, bool canRedo)
{
    getItem (ForgeTaskButtonId::Undo).setState (canUndo ? 1 : 0, false);
    getItem (ForgeTaskButtonId::Redo).setState (canRedo ? 1 : 0, false);
}

void KilnMainToolbar::setABSlot (int slot)
{
    const bool slotA = slot == 0;
    getItem (ForgeTaskButtonId::ToggleA).setState (slotA ? 1 : 0, false);
    getItem (ForgeTaskButtonId::ToggleB).setState (slotA ? 0 : 1, false);
    getItem (ForgeTaskButtonId::CopyAB).setTooltip (slotA ? "Copy A to B" : "Copy B to A");
}

void KilnMainToolbar::lookAndFeelChanged()
{
    KilnToolbar::lookAndFeelChanged();
    styleUndoRedo();
    layInPresetName (false);
}
