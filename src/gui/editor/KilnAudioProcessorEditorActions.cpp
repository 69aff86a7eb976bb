// The preference setters the menus' actions call, each storing a preference
// and bringing the open window in line with it, and the window's side of the
// switches the actions store.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/controls/KilnEditorControlKinds.h"
#include "gui/editor/window/KilnEditorWindowSize.h"
#include "model/presets/KilnPresetController.h"

#include <algorithm>
#include <cmath>

namespace juce
{
// The setters write the preference first, then pass the result to whatever holds a copy: the
// sketch host, the two layouts, the controls, the HUD. setWindowScalePercent is the exception and
// stores its value only once the window has taken the size. Language and colour scheme both end in
// applyLanguageAndScheme, as a control takes the two together. The apply methods store nothing and
// just pass a switch on. Entries in the control list may be null, so the loops test each one.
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
    // The system's setting is read again before getResolvedDarkMode is asked below, so that an
    // automatic choice does not rest on an old reading.
    if (preferences.darkMode.getValue() == KilnUserPrefs::DarkMode::automatic)
        systemDarkMode = readSystemDarkMode();
    const int resolved = getResolvedDarkMode();
    sketchHost.settings.darkMode.set (resolved);
    for (auto* layout : { &mainLayout, &advancedLayout })
    {
        layout->dataMover.write()->darkMode = resolved;
        layout->repaint();
    }
    // The new scheme has to be in place before sendLookAndFeelChange, which makes this component
    // and its children react to it at once.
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
    // A control knows two levels: 1 stays 1 and anything else becomes 0. A granularity of 2 is
    // thus 0 in the controls, while the preference and the sketch host receive 2.
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr)
            control->granularity.store (granularity == 1 ? 1 : 0);
    sketchHost.settings.granularity.set (granularity);
}

void KilnAudioProcessorEditor::setKeyboardFocusMode (int mode)
{
    preferences.doubleClickKeyEntry.setIntValue (mode);
    const bool doubleClick = mode == 1;
    // Focus is given up only if this window or one of its children holds it; a component elsewhere
    // keeps it. With nothing focused, neither test holds.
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

void KilnAudioProcessorEditor::setWindowScalePercent (float percent)
{
    // NaN would pass through std::clamp unchanged and has no defined result in lround, so it is
    // turned away, as infinities are, before anything changes.
    if (! std::isfinite (percent))
        return;
    // Clamped before the rounding: a huge percentage gives the widest window.
    const auto widest = float (KilnEditorWindowSize::widestPercent);
    const int rounded = int (std::lround (std::clamp (percent, 0.0f, widest)));
    // On refusal the preference and the look-and-feel keep the old percentage, so they stay in
    // step with the window. For example, 124.6 rounds to 125 and is tried as 1.25.
    if (! applyWindowScale (advancedPane.isOpen(), 0.01f * float (rounded)))
        return;
    preferences.uiScale.setValue (rounded);
    lookAndFeel->getLookAndFeel().uiScalePercent.store (rounded);
}

void KilnAudioProcessorEditor::resetAllToDefaults()
{
    if (presetController != nullptr)
        presetController->selectPreset (presetController->getDefaultIndex(), 1, true);
    // The cleared locks go to the plugin state and to the controls, which would otherwise go on
    // showing the old ones. This happens even without a preset controller.
    KilnPluginStateFormat::LockStates cleared {};
    processor.getPluginState().setParameterLockStates (cleared);
    controlRoom.applyParameterLockStates (cleared);
}

//==============================================================================
void KilnAudioProcessorEditor::applyMetering (bool metering)
{
    sketchHost.settings.metering.set (metering ? 1 : 0);
}

void KilnAudioProcessorEditor::applyScrollInput (bool scrolling)
{
    // Switching on reaches only the control classes that take the wheel; switching off clears the
    // flag on every control.
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr)
            control->scrollEnabled.store (scrolling && KilnEditorControlKinds::takesWheelInput (control->info.controlClass));
}

void KilnAudioProcessorEditor::applyTooltips (bool shown)
{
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
    // The modal stack is used without a null test, so it must exist before this is called.
    modalStack->getModalViewer().getDismissButton().setShowsTooltip (shown);
}
} // namespace juce
