/*
 * Carries a changed preference to the parts of the open window that show it: sketch settings,
 * layouts, look and feel, controls and tooltips. Language and dark mode are stored first and then
 * read back through getEditorLanguage() and getResolvedDarkMode(), so the window receives the
 * value in use and not the raw setting. A change of the system's appearance arrives through the
 * desktop listener and takes the same route as setColourScheme(). The apply methods store no
 * preference; they only pass on a value that is already decided.
 */
#include "gui/editor/settings/KilnEditorPreferences.h"

#include "gui/controls/hud/KilnHUDControl.h"
#include "gui/editor/controls/KilnEditorControlKinds.h"
#include "gui/editor/controls/KilnEditorControls.h"
#include "gui/editor/modal/KilnEditorModalStack.h"
#include "gui/editor/window/KilnEditorLanguage.h"
#include "gui/editor/window/KilnEditorWindowSize.h"
#include "gui/foundation/layout/KilnLayoutComponent.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "gui/sketch/host/KilnSketchPublic.h"
#include "gui/toolbars/KilnBannerToolbar.h"
#include "gui/toolbars/KilnMainToolbar.h"
#include "gui/toolbars/KilnTaskButtons.h"
#include "model/prefs/KilnUserPrefRegistry.h"
#include "model/presets/KilnPresetController.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <cmath>

using namespace juce;

// readSystemDarkMode() already runs in the initialiser list and uses `systemDarkModeQuery`, so
// that member must stay declared before `systemDarkMode`.
KilnEditorPreferences::KilnEditorPreferences (KilnAudioProcessor& processorToUse, KilnUserPrefs::PrefRegistry& preferencesToUse,
                                              KilnEditorControls& controlsToUse, Window windowToUse, Host& hostToUse,
                                              bool (*const& systemDarkModeQueryToUse)())
    : processor (processorToUse),
      preferences (preferencesToUse),
      controls (controlsToUse),
      window (windowToUse),
      host (hostToUse),
      systemDarkModeQuery (systemDarkModeQueryToUse),
      systemDarkMode (readSystemDarkMode())
{
}

// The desktop holds a plain pointer to this listener, which must be gone before the object is.
KilnEditorPreferences::~KilnEditorPreferences()
{
    stopFollowingSystemAppearance();
}

//==============================================================================
unsigned KilnEditorPreferences::getEditorLanguage() const
{
    return kilnEditorLanguage (preferences.language.getValue(), processor.getLanguageText(),
                               KilnPluginInfo::get().offeredLanguages);
}

int KilnEditorPreferences::getResolvedDarkMode() const
{
    // The automatic case answers from the cached `systemDarkMode` without asking the system, so
    // whoever needs a current answer has to refresh the cache first.
    switch (preferences.darkMode.getValue())
    {
        case KilnUserPrefs::DarkMode::on: return 1;
        case KilnUserPrefs::DarkMode::automatic: return systemDarkMode ? 1 : 0;
        case KilnUserPrefs::DarkMode::off: break;
    }
    return 0;
}

bool KilnEditorPreferences::readSystemDarkMode() const
{
    if (systemDarkModeQuery != nullptr)
        return systemDarkModeQuery();
    return Desktop::getInstance().isDarkModeActive();
}

void KilnEditorPreferences::refreshSystemDarkMode()
{
    systemDarkMode = readSystemDarkMode();
    // Sends the stored mode through its own setter to reuse the whole update. With on or off the
    // resolved value stays the same; with automatic it follows the new reading.
    setColourScheme (int (preferences.darkMode.getValue()));
}

void KilnEditorPreferences::followSystemAppearance()
{
    Desktop::getInstance().addDarkModeSettingListener (this);
    following = true;
}

void KilnEditorPreferences::stopFollowingSystemAppearance()
{
    // The destructor calls this whether or not following ever began, and a second stop does
    // nothing.
    if (! following)
        return;
    Desktop::getInstance().removeDarkModeSettingListener (this);
    following = false;
}

void KilnEditorPreferences::darkModeSettingChanged()
{
    refreshSystemDarkMode();
}

//==============================================================================
void KilnEditorPreferences::setLanguage (int language)
{
    preferences.language.setValue (static_cast<KilnLanguage::Language> (language));
    // Read back after storing, because the language shown can differ from the one asked for, for
    // example when the product does not offer it.
    const int shown = int (getEditorLanguage());
    window.sketchHost.settings.language.set (shown);
    for (auto* layout : { &window.mainLayout, &window.advancedLayout })
    {
        // Written before the repaint is requested, so that the painting it leads to can find the
        // new language.
        layout->dataMover.write()->language = shown;
        layout->repaint();
    }
    if (window.hud != nullptr)
        window.hud->loadButtonDrawings (shown);
    applyLanguageAndScheme();
    host.repaintBackground();
}

void KilnEditorPreferences::setColourScheme (int mode)
{
    preferences.darkMode.setIntValue (mode);
    // The cache may be out of date if nobody followed the system until now, so it is renewed
    // before the mode is resolved. Mode 2 on a dark system then gives 1, and that 1 is what the
    // sketch and layouts receive.
    if (preferences.darkMode.getValue() == KilnUserPrefs::DarkMode::automatic)
        systemDarkMode = readSystemDarkMode();
    const int resolved = getResolvedDarkMode();
    window.sketchHost.settings.darkMode.set (resolved);
    for (auto* layout : { &window.mainLayout, &window.advancedLayout })
    {
        layout->dataMover.write()->darkMode = resolved;
        layout->repaint();
    }
    // The look and feel takes the new scheme before the change is announced, since components may
    // fetch their colours from it in response to sendLookAndFeelChange().
    applyColourScheme();
    window.editor.sendLookAndFeelChange();
    applyLanguageAndScheme();
    host.repaintBackground();
}

void KilnEditorPreferences::setControlGranularity (int granularity)
{
    preferences.granularity.setIntValue (granularity);
    // Controls know only coarse or not, so any number other than 1 reaches them as 0.
    for (const auto& control : controls.getControls())
        if (control != nullptr)
            control->granularity.store (granularity == 1 ? 1 : 0);
    window.sketchHost.settings.granularity.set (granularity);
}

void KilnEditorPreferences::setKeyboardFocusMode (int mode)
{
    preferences.doubleClickKeyEntry.setIntValue (mode);
    const bool doubleClick = mode == 1;
    auto& editor = window.editor;
    // Focus is given up only when it lies in this editor, so a component of another window keeps
    // its own. With nothing focused the pointer is null, both tests fail and nothing happens.
    if (doubleClick)
        if (auto* focused = Component::getCurrentlyFocusedComponent(); focused == &editor || editor.isParentOf (focused))
            focused->giveAwayKeyboardFocus();
    // Any mode other than 1 counts as single click here, while the controls and the sketch are
    // given the mode number itself.
    editor.setWantsKeyboardFocus (! doubleClick);
    editor.setMouseClickGrabsKeyboardFocus (! doubleClick);
    for (const auto& control : controls.getControls())
        if (control != nullptr)
        {
            control->keyboardFocusMode.store (mode);
            control->setMouseClickGrabsKeyboardFocus (! doubleClick);
        }
    window.sketchHost.settings.keyboardFocusMode.set (mode);
    window.sketchHost.applyKeyboardFocusMode (mode);
}

void KilnEditorPreferences::setWindowScalePercent (float percent)
{
    // NaN would pass through the clamp and has no defined rounding, so it has to be stopped here.
    if (! std::isfinite (percent))
        return;
    // Clamped before the rounding: a huge percentage gives the widest window.
    const auto widest = float (KilnEditorWindowSize::widestPercent);
    // Within the limit, 124.6 becomes 125 and asks the host for a scale of 1.25; a negative
    // percentage becomes 0.
    const int rounded = int (std::lround (std::clamp (percent, 0.0f, widest)));
    // When the host refuses, the preference and the look and feel keep the previous percentage, so
    // neither claims a size the window does not have.
    if (! host.resizeWindowForScale (0.01f * float (rounded)))
        return;
    preferences.uiScale.setValue (rounded);
    window.lookAndFeel.uiScalePercent.store (rounded);
}

void KilnEditorPreferences::resetAllToDefaults()
{
    // Has to come before the locks are cleared, or the preset would overwrite the parameters they
    // protect. Without a preset controller the locks are still cleared.
    if (const auto& presets = window.presetController; presets != nullptr)
        presets->selectPreset (presets->getDefaultIndex(), 1, true);
    KilnPluginStateFormat::LockStates cleared {};
    // The same cleared set goes to the plug-in state and to the controls, so that what is shown
    // agrees with what is stored.
    processor.getPluginState().setParameterLockStates (cleared);
    controls.applyParameterLockStates (cleared);
}

//==============================================================================
void KilnEditorPreferences::applyLanguageAndScheme()
{
    // Resolved once ahead of the loop, so all controls get the same language and scheme.
    const KilnControl::LanguageAndScheme language { int (getEditorLanguage()), getResolvedDarkMode() };
    const bool hoverMarkers = preferences.hoverMarkers.getValue();
    for (const auto& control : controls.getControls())
        if (control != nullptr)
            control->setLanguage (language, hoverMarkers);
}

void KilnEditorPreferences::applyColourScheme()
{
    window.lookAndFeel.setColourScheme (getResolvedDarkMode());
}

void KilnEditorPreferences::applyMetering (bool metering)
{
    window.sketchHost.settings.metering.set (metering ? 1 : 0);
}

void KilnEditorPreferences::applyScrollInput (bool scrolling)
{
    // The switch alone is not enough: a control whose class takes no wheel input stays off even
    // when scrolling is on.
    for (const auto& control : controls.getControls())
        if (control != nullptr)
            control->scrollEnabled.store (scrolling && KilnEditorControlKinds::takesWheelInput (control->info.controlClass));
}

void KilnEditorPreferences::applyTooltips (bool shown)
{
    for (const auto& control : controls.getControls())
        if (control != nullptr)
            control->tooltipsEnabled.store (shown);
    // The HUD and the toolbars have their own tooltip switches, which the loop over the controls
    // does not set.
    if (window.hud != nullptr)
        for (const auto& button : window.hud->getButtons())
            button->setShowsTooltip (shown);
    if (window.mainToolbar != nullptr)
        window.mainToolbar->setShowsTooltips (shown);
    if (window.taskButtons != nullptr)
        window.taskButtons->setShowsTooltips (shown);
    if (window.bannerToolbar != nullptr)
        window.bannerToolbar->setShowsTooltips (shown);
    window.modalStack->getModalViewer().getDismissButton().setShowsTooltip (shown);
}
