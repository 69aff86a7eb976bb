// What the toolbars' and the task strip's buttons do: undo and redo, preset
// stepping, the preset browser, the compare slots, the menus shown at their
// buttons, the manual and the settings URL, and the window-size steps.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/editor/window/KilnEditorWindowSize.h"
#include "gui/toolbars/KilnZoomSteps.h"
#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "platform/browser/BrowserLauncher.h"
#include "product/KilnPluginInfo.h"

#include <cmath>

namespace juce
{
namespace
{
constexpr float smallestZoomScale = 0.79999995f;
constexpr int smallestZoomPercent = 80;
constexpr float largestZoomScale = 2.0f;
constexpr int largestZoomPercent = 200;

Point<int> taskButtonTopLeft (ForgeTaskButtonId id)
{
    const auto& bounds = KilnPluginInfo::get().taskButton (id).bounds;
    return { int (bounds.x), int (bounds.y) };
}
} // namespace

// A button's action runs inside the button's mouse handling: nothing it
// throws may reach the host.
void KilnAudioProcessorEditor::connectToolbarButtons (const KilnToolbar& toolbar)
{
    using KilnEditorFaults::guard;
    constexpr auto step = KilnEditorFaults::Step::buttonAction;
    for (const auto& [id, button] : toolbar.getItems())
    {
        button->clicked.connect (this, [this, id = id] (unsigned state, unsigned) { guard (step, [&] { taskButtonClicked (id, int (state)); }); });
        button->altClicked.connect (this, [this, id = id] (unsigned) { guard (step, [&] { taskButtonAltClicked (id); }); });
        button->commandClicked.connect (this, [this, id = id] (unsigned) { guard (step, [&] { taskButtonCommandClicked (id); }); });
    }
}

//==============================================================================
void KilnAudioProcessorEditor::taskButtonClicked (ForgeTaskButtonId id, int state)
{
    using Id = ForgeTaskButtonId;
    switch (id)
    {
        case Id::Undo: processor.getUndoManager().undo(); break;
        case Id::Redo: processor.getUndoManager().redo(); break;
        case Id::PrevPreset: stepPreset (-1); break;
        case Id::NextPreset: stepPreset (1); break;
        case Id::Presets:
            if (state == 1)
                modalStack->showModal (KilnEditorModalStack::PresetBrowser, {});
            else
                modalStack->popModal();
            break;
        case Id::ToggleA:
        case Id::ToggleB: toggleCompareSlot (false); break;
        case Id::CopyAB: toggleCompareSlot (true); break;
        case Id::Preferences: showMenuAtTaskButton (id, buildPreferencesMenu()); break;
        case Id::Diagnostics: showMenuAtTaskButton (id, getDiagnosticsMenu()); break;
        case Id::Manual: launchInDefaultBrowser (KilnPluginInfo::get().manualUrl); break;
        case Id::Language: showMenuAtTaskButton (id, buildLanguageMenu()); break;
        case Id::SettingsURL: openCurrentSettings(); break;
        case Id::ZoomIn:
        case Id::ZoomOut: stepZoom (id); break;
        case Id::MidiLearn: showMenuAtTaskButton (id, buildMidiLearnMenu()); break;
        case Id::AdvancedControls:
        case Id::ShowPluginOptions:
        case Id::GetCurrentSettings:
        case Id::PrereleaseVersion: break;
    }
}

void KilnAudioProcessorEditor::taskButtonAltClicked (ForgeTaskButtonId id)
{
    if (id == ForgeTaskButtonId::ZoomIn || id == ForgeTaskButtonId::ZoomOut)
        takeWindowScale (1.0f, 100);
    else if (id == ForgeTaskButtonId::Presets && presetController != nullptr)
        presetController->reselectLastRecordedPreset();
}

void KilnAudioProcessorEditor::taskButtonCommandClicked (ForgeTaskButtonId id)
{
    if (id == ForgeTaskButtonId::ZoomOut)
        takeWindowScale (smallestZoomScale, smallestZoomPercent);
    else if (id == ForgeTaskButtonId::ZoomIn)
        takeWindowScale (largestZoomScale, largestZoomPercent);
    else if (id == ForgeTaskButtonId::SettingsURL)
        SystemClipboard::copyTextToClipboard (buildPresetUrl());
}

void KilnAudioProcessorEditor::taskStripButtonClicked (unsigned state, unsigned kindWord)
{
    switch (ForgeTaskButtonId (kindWord))
    {
        case ForgeTaskButtonId::AdvancedControls: setAdvancedPaneOpen (state != 0, false); break;
        case ForgeTaskButtonId::ShowPluginOptions:
        {
            const auto& bounds = KilnPluginInfo::get().taskButton (ForgeTaskButtonId::ShowPluginOptions).bounds;
            buildContextMenu ({ int (bounds.x), int (bounds.y + bounds.height) }, nullptr);
            break;
        }
        case ForgeTaskButtonId::GetCurrentSettings: openCurrentSettings(); break;
        default: break;
    }
}

void KilnAudioProcessorEditor::handleABAction (KilnControl::ABAction action)
{
    if (action == KilnControl::ABAction::toggle)
        toggleCompareSlot (false);
    else if (action == KilnControl::ABAction::copyToBoth)
        toggleCompareSlot (true);
}

//==============================================================================
void KilnAudioProcessorEditor::stepPreset (int direction)
{
    if (presetController == nullptr || ! presetController->hasSelectedPreset())
        return;
    const auto count = unsigned (presetController->getEntries().size());
    if (count == 0)
        return;
    const auto current = presetController->getCurrentIndex();
    const auto next = direction < 0 ? (current == 0 ? count - 1 : current - 1) : (current + 1 >= count ? 0 : current + 1);
    presetController->selectPreset (next, 1, true);
}

void KilnAudioProcessorEditor::toggleCompareSlot (bool copy)
{
    auto* manager = processor.getParameterManager();
    if (manager == nullptr || presetController == nullptr)
        return;
    const int slot = manager->toggleAB (presetController->getLastPresetUuid(), copy);
    mainToolbar->setABSlot (slot);
}

void KilnAudioProcessorEditor::stepZoom (ForgeTaskButtonId id)
{
    const bool limitedHost = processor.wrapperType == AudioProcessor::wrapperType_AAX;
    const auto limits = KilnEditorWindowSize::forPane (advancedPaneOpen, 1.0f, limitedHost);
    const int base = advancedPaneOpen ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    const auto steps = computeZoomSteps (preferences.uiScale.getValue(), unsigned (limits.minimum), unsigned (limits.maximum), unsigned (base));
    const int target = int (id == ForgeTaskButtonId::ZoomIn ? steps.zoomInPercent : steps.zoomOutPercent);
    takeWindowScale (float (target) * 0.01f, target);
}

bool KilnAudioProcessorEditor::takeWindowScale (float scale, int percent)
{
    if (! applyWindowScale (advancedPaneOpen, scale))
        return false;
    preferences.uiScale.setValue (percent);
    lookAndFeel->getLookAndFeel().uiScalePercent.store (percent);
    return true;
}

void KilnAudioProcessorEditor::showMenuAtTaskButton (ForgeTaskButtonId id, PopupMenu menu)
{
    showPopupMenu (taskButtonTopLeft (id), menu);
}

void KilnAudioProcessorEditor::openCurrentSettings()
{
    launchInDefaultBrowser (buildPresetUrl().toStdString());
}
} // namespace juce
