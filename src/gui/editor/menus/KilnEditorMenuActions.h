#pragma once

#include "gui/editor/menus/KilnPopupInfo.h"
#include "gui/editor/menus/KilnPopupMenuHandler.h"
#include "gui/presets/requests/KilnPresetDialogRequest.h"
#include "model/prefs/KilnUserPrefRegistry.h"
#include "processor/KilnCPUUsage.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class KilnEditorControls;
class KilnEditorPreferences;
class KilnPresetController;

namespace juce
{
class KilnAudioProcessor;
}

/** What the editor's menu items do: the result handler with its table of
    actions, pasting and copying the settings as a preset URL, resets,
    manual pages and the switches of the preferences menu. The preference
    setters and what brings the window in line with a switch are
    KilnEditorPreferences'; the locks are the controls'; everything else
    outside the menus is the Host's.

    Message thread. */
class KilnEditorMenuActions
{
public:
    /** What the actions ask of the window. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** The preset controller the window shows (null before the window
            takes the processor's). */
        virtual KilnPresetController* menuPresets() = 0;
        /** The load records of the audio processing and the render pass. */
        virtual const std::shared_ptr<KilnCPUUsage>& processingUsage() const = 0;
        virtual const std::shared_ptr<KilnCPUUsage>& renderUsage() const = 0;
        /** Puts the banner's menu buttons back. */
        virtual void resetMenuButtons() = 0;
        /** Shows the preset dialog of a request over the window. */
        virtual void showPresetDialog (const KilnPresetDialogRequest& request) = 0;
        /** Flips MIDI-learn mode. */
        virtual void toggleMidiLearn() = 0;
    };

    /** Actions on `processor`'s parameters and state, on `preferences`
        through `preferenceRoom` and on the locks `controls` show, clearing
        `menuFlag` when a menu closes. All of them must outlive this. */
    KilnEditorMenuActions (Host& host, juce::KilnAudioProcessor& processor, juce::KilnUserPrefs::PrefRegistry& preferences,
                           KilnEditorControls& controls, KilnEditorPreferences& preferenceRoom, KilnPopupMenuHandler& menuFlag);

    KilnEditorMenuActions (const KilnEditorMenuActions&) = delete;
    KilnEditorMenuActions& operator= (const KilnEditorMenuActions&) = delete;

    /** A menu's result: does nothing for a closed editor (null). Otherwise,
        whatever the result, stops the two load measurements (disabled,
        value -1), clears the menu flag, puts the banner's menu buttons back
        and resets the hover state of `info.component`; then carries out the
        item's action with its argument. An identifier of no action, or of
        actions 4 and 10, changes nothing. Nothing an action throws leaves
        the handler. */
    static void handleContextMenuResult (int result, KilnEditorMenuActions* actions, juce::PopupInfo info);

    /** Sets every parameter from a preset URL's text (KilnPresetURL::read:
        each parameter it does not name to its default, the power switch too)
        as one undo step back to the previous values and preset. */
    void applyPresetURL (const juce::String& text);

    /** The query of the current state's preset URL ("?" and the pairs, or
        empty). */
    juce::String encodeCurrentSettings();

    /** The current state's preset URL. */
    juce::String buildPresetUrl();

private:
    void runMenuAction (int action, int argument, const juce::PopupInfo& info);
    std::vector<unsigned> parametersConcerned (const juce::PopupInfo& info) const;
    void resetParametersToDefault (const std::vector<unsigned>& parameters);
    void setParameterPlainValue (unsigned index, float plainValue);
    void openManualPage (const juce::PopupInfo& info);
    void toggleMetering();
    void toggleScrollInput();
    void toggleTooltips();
    void toggleHoverMarkers();

    Host& host;
    juce::KilnAudioProcessor& processor;
    juce::KilnUserPrefs::PrefRegistry& preferences;
    KilnEditorControls& controls;
    KilnEditorPreferences& preferenceRoom;
    KilnPopupMenuHandler& menuFlag;
};
