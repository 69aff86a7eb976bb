/*
 * Shows state pushed in by the editor on the toolbar's items. The preset name and its modified
 * flag arrive separately, in either order, and both paths end in updatePresetName(), which waits
 * until it has both and then skips repeats by comparing them with shownName and shownModified. A
 * name on show turns italic late, through the delayedUpdate timer.
 */
#include "gui/toolbars/KilnMainToolbar.h"

#include "gui/toolbars/KilnToolbarItemLook.h"
#include "product/KilnFontId.h"
#include "product/KilnPluginInfo.h"

namespace
{
constexpr uint32_t mainToolbarTextOutline = 0xFF111111u;
constexpr float presetNameSize = 14.0f;
constexpr float presetNameMargin = 20.0f;
constexpr float copyGlyphSize = 17.0f;
constexpr char32_t copyAToBGlyph = 0xE207;
constexpr char32_t copyBToAGlyph = 0xE208;
} // namespace

KilnMainToolbar::KilnMainToolbar (int abSlot) : KilnToolbar (1), delayedUpdate ([this] { updatePresetName (KilnTextButton::Animation::none); })
{
    setABSlot (abSlot);
}

KilnMainToolbar::~KilnMainToolbar()
{
    // The timer's function captures this, so it must not fire once destruction has begun.
    delayedUpdate.stopTimer();
}

float KilnMainToolbar::presetNameWidth()
{
    return KilnPluginInfo::get().taskButton (ForgeTaskButtonId::Presets).bounds.width - presetNameMargin;
}

void KilnMainToolbar::setPresetName (const juce::String& name, KilnTextButton::Animation animation)
{
    // An empty optional equals no string, so the first name gets through even when it is itself
    // empty.
    if (presetName == name)
        return;
    presetName = name;
    updatePresetName (animation);
}

void KilnMainToolbar::setPresetModified (bool modified)
{
    if (presetModified == modified)
        return;
    presetModified = modified;
    if (! presetName.has_value())
        return;
    // Only a name already on show waits; the first label is laid in at once.
    if (modified && shownOnce)
    {
        // updatePresetName() reads the flag when the timer fires, so a preset modified at 0 ms and
        // restored at 100 ms finds nothing to change and stays upright.
        if (! delayedUpdate.isTimerRunning())
            delayedUpdate.startTimer (modifiedDelayMs);
        return;
    }
    updatePresetName (KilnTextButton::Animation::none);
}

void KilnMainToolbar::updatePresetName (KilnTextButton::Animation animation)
{
    if (! presetName.has_value() || ! presetModified.has_value())
        return;
    if (shownOnce && *presetName == shownName && *presetModified == shownModified
        && animation == KilnTextButton::Animation::none)
        return;
    shownName = *presetName;
    shownModified = *presetModified;
    shownOnce = true;

    auto label = std::make_shared<KilnTextButton::ButtonData>();
    label->paragraph = std::make_unique<KilnParagraph>();
    label->paragraph->buildParagraph (true);
    const int32_t fontId = shownModified ? KilnFontId::textItalic : KilnFontId::textRegular;
    label->paragraph->addText (shownName.toStdString(), KilnTextStyle (fontId, glyphColour(), 1, mainToolbarTextOutline, 0, presetNameSize));
    label->paragraph->layout (presetNameWidth());

    auto& presets = getItem (ForgeTaskButtonId::Presets);
    // The states share one label, so the name stays the same when the button changes state. The
    // current state is set last and is the only one that may animate.
    for (unsigned state = 0; state < presets.getNumStates(); ++state)
        if (state != presets.getState())
            presets.setButtonData (state, label, false);
    presets.setButtonData (presets.getState(), label, animation == KilnTextButton::Animation::replay);
}

void KilnMainToolbar::setUndoRedoEnabled (bool canUndo, bool canRedo)
{
    getItem (ForgeTaskButtonId::Undo).setState (canUndo ? 1 : 0, KilnTextButton::Animation::none);
    getItem (ForgeTaskButtonId::Redo).setState (canRedo ? 1 : 0, KilnTextButton::Animation::none);
}

void KilnMainToolbar::setABSlot (int slot)
{
    const bool slotA = slot == 0;
    auto& copy = getItem (ForgeTaskButtonId::CopyAB);
    copy.setText (glyphText (slotA ? copyAToBGlyph : copyBToAGlyph),
                  KilnTextStyle (KilnFontId::symbols, glyphColour(), 1, mainToolbarTextOutline, 0, copyGlyphSize), false);
    getItem (ForgeTaskButtonId::ToggleA).setState (slotA ? 1 : 0, KilnTextButton::Animation::none);
    getItem (ForgeTaskButtonId::ToggleB).setState (slotA ? 0 : 1, KilnTextButton::Animation::none);
    copy.setTooltip (slotA ? "Copy A to B" : "Copy B to A");
}

void KilnMainToolbar::lookAndFeelChanged()
{
    KilnToolbar::lookAndFeelChanged();
    // The copy glyph's colour is fixed in its text style, so the slot, read back from the state of
    // "A", has to be applied again.
    setABSlot (getItem (ForgeTaskButtonId::ToggleA).getState() == 1 ? 0 : 1);
    // Name and flag have not changed here; clearing shownOnce gets past the repeat check so that
    // the label is rebuilt in the new colour.
    shownOnce = false;
    updatePresetName (KilnTextButton::Animation::none);
}
