// What the editor's menu items do: the result handler with its table of
// actions, pasting and copying the settings as a preset URL, resets, locks,
// manual pages, and the preference setters that store a preference and
// bring the open window in line with it.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/diagnostics/KilnDiagnostic.h"
#include "gui/editor/controls/KilnEditorControlKinds.h"
#include "gui/editor/window/KilnEditorWindowSize.h"
#include "gui/editor/menus/KilnMenuItemIds.h"
#include "model/presets/KilnCurrentStateURL.h"
#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "platform/browser/BrowserLauncher.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace juce
{
namespace
{
constexpr int lastMenuAction = 29;
constexpr int windowScalePercents[] = { 80, 100, 120, 140, 200 };
} // namespace

void KilnAudioProcessorEditor::handleContextMenuResult (int result, KilnAudioProcessorEditor* editor, PopupInfo info)
{
    if (editor == nullptr)
        return;
    KilnDiagnostic::stopMeasuring (editor->dspUsage);
    KilnDiagnostic::stopMeasuring (editor->gpuUsage);
    editor->setMenuShowing (false);
    if (editor->bannerToolbar != nullptr)
        editor->bannerToolbar->resetMenuButtons();
    if (info.component != nullptr)
        info.component->resetHoverState();

    const auto decoded = KilnMenuItemIds::decode (result);
    if (! decoded.has_value() || decoded->action <= 0 || decoded->action > lastMenuAction)
        return;
    try
    {
        editor->runMenuAction (decoded->action, decoded->argument, info);
    }
    catch (const std::exception& problem)
    {
        std::cerr << "Swivel: the menu item " << result << " failed: " << problem.what() << '\n';
    }
}

void KilnAudioProcessorEditor::runMenuAction (int action, int argument, const PopupInfo& info)
{
    using Action = ContextMenuAction;
    switch (static_cast<Action> (action))
    {
        case Action::CopyAsURL: SystemClipboard::copyTextToClipboard (buildPresetUrl()); break;
        case Action::PasteFromClipboard: applyPresetURL (SystemClipboard::getTextFromClipboard()); break;
        case Action::ResetAllToDefaults: resetAllToDefaults(); break;
        case Action::ResetToPreset:
            if (presetController != nullptr)
                presetController->reapplyCurrentPreset();
            break;
        case Action::CreatePreset: showModal (PresetDialog, KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::newPreset)); break;
        case Action::UpdatePreset:
            if (presetController != nullptr)
                showModal (PresetDialog, KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::update).withPreset (presetController->getLastPresetUuid()));
            break;
        case Action::ResetToDefault: resetParametersToDefault (parametersConcerned (info)); break;
        case Action::ShowInManual: openManualPage (info); break;
        case Action::SetAdvancedPaneDefault: preferences.alwaysOpenAdvPane.setValue (argument != 0); break;
        case Action::SetKeyboardFocus: setKeyboardFocusMode (argument); break;
        case Action::ToggleMetering: toggleMetering(); break;
        case Action::ToggleScrollInput: toggleScrollInput(); break;
        case Action::ToggleTooltips: toggleTooltips(); break;
        case Action::SetGranularity: setControlGranularity (argument); break;
        case Action::ToggleHoverMarkers: toggleHoverMarkers(); break;
        case Action::Scale80:
        case Action::Scale100:
        case Action::Scale120:
        case Action::Scale140:
        case Action::Scale200:
            setWindowScalePercent (float (windowScalePercents[action - int (Action::Scale80)]));
            break;
        case Action::SetLanguage:
        {
            const auto& offered = KilnPluginInfo::get().offeredLanguages;
            if (std::find (offered.begin(), offered.end(), argument) != offered.end())
                setLanguage (argument);
            break;
        }
        case Action::ToggleLock:
            for (const auto parameter : parametersConcerned (info))
                toggleParameterLock (parameter);
            break;
        case Action::SetColourScheme: setColourScheme (argument); break;
        case Action::DiagnosticsItem: break;
        case Action::ReadManual: launchInDefaultBrowser (KilnPluginInfo::get().manualUrl); break;
        case Action::SetGPUAcceleration: preferences.gpuAcceleration.setIntValue (argument); break;
        case Action::ToggleMidiLearn: toggleMidiLearn(); break;
    }
}

std::vector<unsigned> KilnAudioProcessorEditor::parametersConcerned (const PopupInfo& info) const
{
    if (info.sketchKey.isValid())
    {
        const auto& listed = KilnPluginInfo::get().sketchInfo (info.sketchKey.get()).controlledParameters;
        return { listed.begin(), listed.end() };
    }
    if (info.parameterIndex.isValid())
        return { unsigned (info.parameterIndex.get()) };
    return {};
}

void KilnAudioProcessorEditor::resetParametersToDefault (const std::vector<unsigned>& parameters)
{
    for (const auto index : parameters)
        setParameterPlainValue (index, parameterInfoTable[index].defaultValue);
}

void KilnAudioProcessorEditor::setParameterPlainValue (unsigned index, float plainValue)
{
    auto& parameter = processor.getKilnParameter (int (index));
    const float normalised = parameterToNormalised (index, plainValue);
    parameter.setValue (normalised);
    parameter.sendValueChangedMessageToListeners (normalised);
}

void KilnAudioProcessorEditor::openManualPage (const PopupInfo& info)
{
    const auto& pluginInfo = KilnPluginInfo::get();
    std::string anchor;
    if (info.sketchKey.isValid())
        anchor = pluginInfo.sketchInfo (info.sketchKey.get()).manualAnchor;
    else if (info.parameterIndex.isValid())
        anchor = parameterInfoTable[size_t (info.parameterIndex.get())].identifier;
    if (! anchor.empty())
        launchInDefaultBrowser (pluginInfo.manualUrl + "#" + anchor);
}

//==============================================================================
void KilnAudioProcessorEditor::applyPresetURL (const String& text)
{
    const auto reading = KilnPresetURL::read (text.toStdString());
    auto* manager = processor.getParameterManager();
    if (manager != nullptr && presetController != nullptr)
        manager->beginStateChange (presetController->getLastPresetUuid());
    for (unsigned index = 0; index < kilnNumParameters; ++index)
        setParameterPlainValue (index, reading.plainValues[index]);
    if (manager != nullptr)
        manager->endStateChange ({});
}

String KilnAudioProcessorEditor::encodeCurrentSettings()
{
    return getCurrentStateQuery (processor);
}

String KilnAudioProcessorEditor::buildPresetUrl()
{
    return getCurrentStateURL (processor);
}

//==============================================================================
void KilnAudioProcessorEditor::setLanguage (int language)
{
    preferences.language.setValue (static_cast<KilnLanguage::Language> (language));
    const int shown = int (getEditorLanguage());
    sketchHost.settings.language.set (shown);
    for (auto* layout : { &mainLayout, &advancedLayout })
    {
        layout->dataMover.write()->language = shown;
        layout->repaint();
    }
    if (hud != nullptr)
        hud->loadButtonDrawings (shown);
    applyLanguageAndScheme();
    invalidateBackground();
}

void KilnAudioProcessorEditor::setColourScheme (int mode)
{
    preferences.darkMode.setIntValue (mode);
    if (preferences.darkMode.getValue() == KilnUserPrefs::DarkMode::automatic)
        systemDarkMode = readSystemDarkMode();
    const int resolved = getResolvedDarkMode();
    sketchHost.settings.darkMode.set (resolved);
    for (auto* layout : { &mainLayout, &advancedLayout })
    {
        layout->dataMover.write()->darkMode = resolved;
        layout->repaint();
    }
    applyColourScheme();
    sendLookAndFeelChange();
    applyLanguageAndScheme();
    invalidateBackground();
}

void KilnAudioProcessorEditor::applyLanguageAndScheme()
{
    const KilnControl::LanguageAndScheme language { int (getEditorLanguage()), getResolvedDarkMode() };
    const bool hoverMarkers = preferences.hoverMarkers.getValue();
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr)
            control->setLanguage (language, hoverMarkers);
}

void KilnAudioProcessorEditor::setControlGranularity (int granularity)
{
    preferences.granularity.setIntValue (granularity);
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr)
            control->granularity.store (granularity == 1 ? 1 : 0);
    sketchHost.settings.granularity.set (granularity);
}

void KilnAudioProcessorEditor::setKeyboardFocusMode (int mode)
{
    preferences.doubleClickKeyEntry.setIntValue (mode);
    const bool doubleClick = mode == 1;
    if (doubleClick)
        if (auto* focused = Component::getCurrentlyFocusedComponent(); focused == this || isParentOf (focused))
            focused->giveAwayKeyboardFocus();
    setWantsKeyboardFocus (! doubleClick);
    setMouseClickGrabsKeyboardFocus (! doubleClick);
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr)
        {
            control->keyboardFocusMode.store (mode);
            control->setMouseClickGrabsKeyboardFocus (! doubleClick);
        }
    sketchHost.settings.keyboardFocusMode.set (mode);
    sketchHost.applyKeyboardFocusMode (mode);
}

void KilnAudioProcessorEditor::toggleParameterLock (unsigned parameterIndex)
{
    const auto& control = controlRoom.getControls().at (parameterIndex);
    if (control == nullptr || control->parameterIndex == 0 || control->info.momentary != 0)
        return;
    auto flags = controlRoom.readParameterLockStates();
    flags.at (parameterIndex) = ! flags.at (parameterIndex);
    processor.getPluginState().setParameterLockStates (flags);
    controlRoom.applyParameterLockStates (flags);
}

void KilnAudioProcessorEditor::setWindowScalePercent (float percent)
{
    if (! std::isfinite (percent))
        return;
    // Clamped before the rounding: a huge percentage gives the widest window.
    const auto widest = float (KilnEditorWindowSize::widestPercent);
    const int rounded = int (std::lround (std::clamp (percent, 0.0f, widest)));
    if (! applyWindowScale (advancedPaneOpen, 0.01f * float (rounded)))
        return;
    preferences.uiScale.setValue (rounded);
    lookAndFeel->getLookAndFeel().uiScalePercent.store (rounded);
}

void KilnAudioProcessorEditor::resetAllToDefaults()
{
    if (presetController != nullptr)
        presetController->selectPreset (presetController->getDefaultIndex(), 1, true);
    KilnPluginStateFormat::LockStates cleared {};
    processor.getPluginState().setParameterLockStates (cleared);
    controlRoom.applyParameterLockStates (cleared);
}

//==============================================================================
void KilnAudioProcessorEditor::toggleMetering()
{
    const bool metering = ! preferences.metering.getValue();
    preferences.metering.setValue (metering);
    sketchHost.settings.metering.set (metering ? 1 : 0);
}

void KilnAudioProcessorEditor::toggleScrollInput()
{
    const bool scrolling = ! preferences.scrolling.getValue();
    preferences.scrolling.setValue (scrolling);
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr)
            control->scrollEnabled.store (scrolling && KilnEditorControlKinds::takesWheelInput (control->info.controlClass));
}

void KilnAudioProcessorEditor::toggleTooltips()
{
    const bool shown = ! preferences.tooltips.getValue();
    preferences.tooltips.setValue (shown);
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr)
            control->tooltipsEnabled.store (shown);
    if (hud != nullptr)
        for (const auto& button : hud->getButtons())
            button->setShowsTooltip (shown);
    if (mainToolbar != nullptr)
        mainToolbar->setShowsTooltips (shown);
    if (taskButtons != nullptr)
        taskButtons->setShowsTooltips (shown);
    if (bannerToolbar != nullptr)
        bannerToolbar->setShowsTooltips (shown);
    modalViewer->getDismissButton().setShowsTooltip (shown);
}

void KilnAudioProcessorEditor::toggleHoverMarkers()
{
    preferences.hoverMarkers.setValue (! preferences.hoverMarkers.getValue());
    applyLanguageAndScheme();
}
} // namespace juce
