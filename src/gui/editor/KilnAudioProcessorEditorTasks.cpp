// What the toolbars' and the task strip's actions reach in the editor: the
// modal states, the menus at the buttons, the advanced pane, the window
// scale, the preset controller and the compare slot on the main toolbar.

#include "gui/editor/KilnAudioProcessorEditor.h"

namespace juce
{
void KilnAudioProcessorEditor::openPresetBrowser()
{
    modalStack->showModal (KilnEditorModalStack::PresetBrowser, {});
}

void KilnAudioProcessorEditor::closeModalLevel()
{
    modalStack->popModal();
}

PopupMenu KilnAudioProcessorEditor::buildTaskButtonMenu (ForgeTaskButtonId id)
{
    switch (id)
    {
        case ForgeTaskButtonId::Preferences: return menus.buildPreferencesMenu();
        case ForgeTaskButtonId::Diagnostics: return menus.getDiagnosticsMenu();
        case ForgeTaskButtonId::Language: return menus.buildLanguageMenu();
        case ForgeTaskButtonId::MidiLearn: return menus.buildMidiLearnMenu();
        default: return {};
    }
}

void KilnAudioProcessorEditor::showMenuAt (Point<int> position, PopupMenu& menu)
{
    menus.showPopupMenu (position, menu);
}

void KilnAudioProcessorEditor::showContextMenuAt (Point<int> position)
{
    menus.buildContextMenu (position, nullptr);
}

bool KilnAudioProcessorEditor::advancedPaneIsOpen() const
{
    return advancedPane.isOpen();
}

void KilnAudioProcessorEditor::openAdvancedPane (bool open)
{
    advancedPane.setOpen (open, false);
}

bool KilnAudioProcessorEditor::resizeWindowForScale (float scale)
{
    return applyWindowScale (advancedPane.isOpen(), scale);
}

int KilnAudioProcessorEditor::storedScalePercent() const
{
    return preferences.uiScale.getValue();
}

void KilnAudioProcessorEditor::storeScalePercent (int percent)
{
    preferences.uiScale.setValue (percent);
    lookAndFeel->getLookAndFeel().uiScalePercent.store (percent);
}

void KilnAudioProcessorEditor::showCompareSlot (int slot)
{
    mainToolbar->setABSlot (slot);
}
} // namespace juce
