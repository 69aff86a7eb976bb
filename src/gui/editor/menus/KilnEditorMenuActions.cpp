/*
 * Carries out the item chosen in an editor menu once that menu has closed. The static result
 * handler first tidies the window, then takes the identifier apart and hands action and argument
 * to one switch, which calls the host, the preference object or the controls, or a helper below
 * it. Parameter writes all end in setParameterPlainValue, which stores the value and tells the
 * listeners. The PopupInfo that travels with the result says which parameter or sketch area the
 * menu was opened on.
 */
#include "gui/editor/menus/KilnEditorMenuActions.h"

#include "gui/diagnostics/KilnDiagnostic.h"
#include "gui/editor/controls/KilnEditorControls.h"
#include "gui/editor/settings/KilnEditorPreferences.h"
#include "gui/editor/menus/KilnMenuItemIds.h"
#include "gui/foundation/components/KilnComponent.h"
#include "model/presets/KilnCurrentStateURL.h"
#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "platform/browser/BrowserLauncher.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <iostream>

using namespace juce;

namespace
{
// Upper bound of the check on a decoded action. An action numbered 30 or more would be dropped
// before the switch until this is raised.
constexpr int lastMenuAction = 29;
// Indexed by the action's distance from Scale80, so the order must follow the enum: Scale120 is
// 20, 20 - 18 = 2, which gives 120.
constexpr int windowScalePercents[] = { 80, 100, 120, 140, 200 };
} // namespace

KilnEditorMenuActions::KilnEditorMenuActions (Host& hostToUse, KilnAudioProcessor& processorToUse,
                                              KilnUserPrefs::PrefRegistry& preferencesToUse, KilnEditorControls& controlsToUse,
                                              KilnEditorPreferences& preferenceRoomToUse, KilnPopupMenuHandler& menuFlagToUse)
    : host (hostToUse),
      processor (processorToUse),
      preferences (preferencesToUse),
      controls (controlsToUse),
      preferenceRoom (preferenceRoomToUse),
      menuFlag (menuFlagToUse)
{
}

// Static, so that a menu outliving its window can still report here with null actions.
void KilnEditorMenuActions::handleContextMenuResult (int result, KilnEditorMenuActions* actions, PopupInfo info)
{
    if (actions == nullptr)
        return;
    // The tidying comes before the decoding because a dismissed menu reports 0, which returns
    // early below and would otherwise leave the measurements running and the menu flag set.
    KilnDiagnostic::stopMeasuring (actions->host.processingUsage());
    KilnDiagnostic::stopMeasuring (actions->host.renderUsage());
    actions->menuFlag.setMenuShowing (false);
    actions->host.resetMenuButtons();
    if (info.component != nullptr)
        info.component->resetHoverState();

    // For example 441: the largest triangular number not above it is 435 (29 * 30 / 2), so the
    // argument is 6 and the action 29 - 6 = 23, SetLanguage.
    const auto decoded = KilnMenuItemIds::decode (result);
    // Nearly every positive number decodes to some pair, so the range is checked too: 465 gives
    // action 30 with argument 0 and stops here.
    if (! decoded.has_value() || decoded->action <= 0 || decoded->action > lastMenuAction)
        return;
    // A std::exception from an action ends as a line on the error stream. The menu state is
    // already tidied by then, but changes the action made before throwing stay.
    try
    {
        actions->runMenuAction (decoded->action, decoded->argument, info);
    }
    catch (const std::exception& problem)
    {
        std::cerr << "Swivel: the menu item " << result << " failed: " << problem.what() << '\n';
    }
}

// Expects an action from 1 to lastMenuAction. The switch has no default, so the unused numbers 4
// and 10 fall through it without effect.
void KilnEditorMenuActions::runMenuAction (int action, int argument, const PopupInfo& info)
{
    using Action = ContextMenuAction;
    auto* presets = host.menuPresets();
    switch (static_cast<Action> (action))
    {
        case Action::CopyAsURL: SystemClipboard::copyTextToClipboard (buildPresetUrl()); break;
        case Action::PasteFromClipboard: applyPresetURL (SystemClipboard::getTextFromClipboard()); break;
        case Action::ResetAllToDefaults: preferenceRoom.resetAllToDefaults(); break;
        case Action::ResetToPreset:
            if (presets != nullptr)
                presets->reapplyCurrentPreset();
            break;
        case Action::CreatePreset: host.showPresetDialog (KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::newPreset)); break;
        case Action::UpdatePreset:
            if (presets != nullptr)
                host.showPresetDialog (KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::update).withPreset (presets->getLastPresetUuid()));
            break;
        case Action::ResetToDefault: resetParametersToDefault (parametersConcerned (info)); break;
        case Action::ShowInManual: openManualPage (info); break;
        case Action::SetAdvancedPaneDefault: preferences.alwaysOpenAdvPane.setValue (argument != 0); break;
        case Action::SetKeyboardFocus: preferenceRoom.setKeyboardFocusMode (argument); break;
        case Action::ToggleMetering: toggleMetering(); break;
        case Action::ToggleScrollInput: toggleScrollInput(); break;
        case Action::ToggleTooltips: toggleTooltips(); break;
        case Action::SetGranularity: preferenceRoom.setControlGranularity (argument); break;
        case Action::ToggleHoverMarkers: toggleHoverMarkers(); break;
        case Action::Scale80:
        case Action::Scale100:
        case Action::Scale120:
        case Action::Scale140:
        case Action::Scale200:
            preferenceRoom.setWindowScalePercent (float (windowScalePercents[action - int (Action::Scale80)]));
            break;
        case Action::SetLanguage:
        {
            // The argument comes out of the identifier, so a language number is passed on only
            // when the product offers it.
            const auto& offered = KilnPluginInfo::get().offeredLanguages;
            if (std::find (offered.begin(), offered.end(), argument) != offered.end())
                preferenceRoom.setLanguage (argument);
            break;
        }
        case Action::ToggleLock:
            for (const auto parameter : parametersConcerned (info))
                controls.toggleParameterLock (parameter);
            break;
        case Action::SetColourScheme: preferenceRoom.setColourScheme (argument); break;
        // The copying is done by the callback getDiagnosticsMenu gives the panel, which leaves
        // nothing to do for the result.
        case Action::DiagnosticsItem: break;
        case Action::ReadManual: launchInDefaultBrowser (KilnPluginInfo::get().manualUrl); break;
        case Action::SetGPUAcceleration: preferences.gpuAcceleration.setIntValue (argument); break;
        case Action::ToggleMidiLearn: host.toggleMidiLearn(); break;
    }
}

// The sketch area is tested first because contextMenuAt sets the parameter index for every hit and
// adds the key for a sketch area. With the tests swapped, an area's list of controlled parameters
// would not be reached. A menu opened on neither gives an empty list, which makes the reset and
// the lock action do nothing.
std::vector<unsigned> KilnEditorMenuActions::parametersConcerned (const PopupInfo& info) const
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

void KilnEditorMenuActions::resetParametersToDefault (const std::vector<unsigned>& parameters)
{
    for (const auto index : parameters)
        setParameterPlainValue (index, parameterInfoTable[index].defaultValue);
}

// Takes the value in the parameter's own units and converts it to the normalised form JUCE
// parameters use. The value is stored before the message goes out, so a listener that reads the
// parameter back finds the new one; without the message, listeners would not hear of the change.
void KilnEditorMenuActions::setParameterPlainValue (unsigned index, float plainValue)
{
    auto& parameter = processor.getKilnParameter (int (index));
    const float normalised = parameterToNormalised (index, plainValue);
    parameter.setValue (normalised);
    parameter.sendValueChangedMessageToListeners (normalised);
}

void KilnEditorMenuActions::openManualPage (const PopupInfo& info)
{
    const auto& pluginInfo = KilnPluginInfo::get();
    std::string anchor;
    if (info.sketchKey.isValid())
        anchor = pluginInfo.sketchInfo (info.sketchKey.get()).manualAnchor;
    else if (info.parameterIndex.isValid())
        anchor = parameterInfoTable[size_t (info.parameterIndex.get())].identifier;
    // With neither a sketch area nor a parameter, or with an empty anchor, no browser is opened.
    if (! anchor.empty())
        launchInDefaultBrowser (pluginInfo.manualUrl + "#" + anchor);
}

//==============================================================================
void KilnEditorMenuActions::applyPresetURL (const String& text)
{
    // The text is read completely before any parameter is touched, so an exception from the
    // reading leaves the settings as they were.
    const auto reading = KilnPresetURL::read (text.toStdString());
    auto* manager = processor.getParameterManager();
    auto* presets = host.menuPresets();
    if (manager != nullptr && presets != nullptr)
        manager->beginStateChange (presets->getLastPresetUuid());
    for (unsigned index = 0; index < kilnNumParameters; ++index)
        setParameterPlainValue (index, reading.plainValues[index]);
    if (manager != nullptr)
        manager->endStateChange ({});
}

String KilnEditorMenuActions::encodeCurrentSettings()
{
    return getCurrentStateQuery (processor);
}

String KilnEditorMenuActions::buildPresetUrl()
{
    return getCurrentStateURL (processor);
}

//==============================================================================
void KilnEditorMenuActions::toggleMetering()
{
    // The new state is worked out once and used for both the preference and the window; negating
    // the preference again after storing it would apply the opposite.
    const bool metering = ! preferences.metering.getValue();
    preferences.metering.setValue (metering);
    preferenceRoom.applyMetering (metering);
}

void KilnEditorMenuActions::toggleScrollInput()
{
    const bool scrolling = ! preferences.scrolling.getValue();
    preferences.scrolling.setValue (scrolling);
    preferenceRoom.applyScrollInput (scrolling);
}

void KilnEditorMenuActions::toggleTooltips()
{
    const bool shown = ! preferences.tooltips.getValue();
    preferences.tooltips.setValue (shown);
    preferenceRoom.applyTooltips (shown);
}

void KilnEditorMenuActions::toggleHoverMarkers()
{
    // Stored before the refresh, because the call below is not given the new value.
    preferences.hoverMarkers.setValue (! preferences.hoverMarkers.getValue());
    preferenceRoom.applyLanguageAndScheme();
}
