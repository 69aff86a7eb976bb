#pragma once

#include "gui/controls/base/KilnControl.h"
#include "gui/diagnostics/DiagnosticsInfo.h"
#include "gui/editor/menus/KilnEditorMenuActions.h"
#include "gui/editor/menus/KilnMidiLearnMenu.h"
#include "gui/editor/menus/KilnPopupInfo.h"
#include "gui/editor/menus/KilnPopupMenuHandler.h"
#include "model/prefs/KilnUserPrefRegistry.h"
#include "processor/KilnCPUUsage.h"
#include "processor/state/KilnPluginStateFormat.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

class KilnMetaComponent;
class KilnPresetController;

/** The editor's menus, built and shown: the right-click menu gathered from
    what the window knows, the language, preferences, MIDI-learn and
    diagnostics menus, and the showing of a ready menu over the root layer.
    Every item's identifier pairs an action with its argument
    (KilnMenuItemIds.h); a shown menu's result goes to the actions.

    Message thread. */
class KilnEditorMenus
{
public:
    /** What the menus read from the window and hand back to it. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** The parameter controls, parameter i's at position i. */
        virtual const std::vector<std::shared_ptr<KilnControl>>& menuControls() const = 0;
        /** The 28 lock flags stored in the plug-in state. */
        virtual KilnPluginStateFormat::LockStates menuLockStates() const = 0;
        /** The preset controller the window shows (null before the window
            takes the processor's). */
        virtual KilnPresetController* menuPresets() = 0;
        /** The interface language index in use (KilnLanguage::Language). */
        virtual unsigned menuLanguage() const = 0;
        /** The GPU acceleration mode the window runs with. */
        virtual int runningGPUMode() const = 0;
        /** The window's copy of the MIDI map. */
        virtual const KilnMidiMap& menuMidiMap() const = 0;
        /** Whether MIDI learn is on. */
        virtual bool menuMidiLearnOn() const = 0;
        /** Removes bindings from the stored MIDI map. */
        virtual void midiClearMap (KilnMidiLearnMenu::Keys keys) = 0;
        /** The window's diagnostics information, brief for a popup or full. */
        virtual DiagnosticsInfo diagnosticsInfo (bool forPopup) = 0;
        /** The load records of the audio processing and the render pass. */
        virtual const std::shared_ptr<KilnCPUUsage>& processingUsage() const = 0;
        virtual const std::shared_ptr<KilnCPUUsage>& renderUsage() const = 0;
    };

    /** Menus over `window`'s `rootLayer`, raising `menuFlag` while one shows
        and handing results to `actions`. All of them must outlive this. */
    KilnEditorMenus (Host& host, KilnEditorMenuActions& actions, juce::Component& window, KilnMetaComponent& rootLayer, KilnPopupMenuHandler& menuFlag,
                     const juce::KilnUserPrefs::PrefRegistry& preferences);

    KilnEditorMenus (const KilnEditorMenus&) = delete;
    KilnEditorMenus& operator= (const KilnEditorMenus&) = delete;

    /** Builds the right-click menu for a point relative to `eventComponent`
        and shows it there (contextMenuAt, then the showing steps of
        showPopupMenu with a minimum width). */
    void buildContextMenu (juce::Point<int> position, juce::Component* eventComponent);

    /** The right-click menu for a point relative to `eventComponent` and
        what it was opened on, without showing it: the parameter or sketch
        area under the point, the settings and preset sections, and the
        language, preferences, diagnostics and MIDI-learn submenus when the
        point is over no parameter. Reads the clipboard. */
    std::pair<juce::PopupMenu, juce::PopupInfo> contextMenuAt (juce::Point<int> position, juce::Component* eventComponent);

    /** Shows a ready menu asynchronously at `position`, given in the root
        layer's coordinates, which are the window's at a scale of 1 (the
        toolbars' unit): dismisses every open menu, sets the menu flag and
        hands the result, with an empty PopupInfo, to
        KilnEditorMenuActions::handleContextMenuResult (with no actions once
        the window has closed). */
    void showPopupMenu (juce::Point<int> position, juce::PopupMenu& menu);

    /** The language menu: the product's languages by their own names,
        ticked at the language in use. */
    juce::PopupMenu buildLanguageMenu() const;

    /** The preferences menu in natural text order. */
    juce::PopupMenu buildPreferencesMenu() const;

    /** The MIDI-learn menu over the window's copy of the map: one entry per
        binding removing it, "Clear All", and the learn switch. */
    juce::PopupMenu buildMidiLearnMenu();

    /** The diagnostics menu: the live diagnostics panel over the brief
        information (which runs the preference store's self-test), with both
        load measurements switched on; a click on it copies the full report
        (copyDiagnosticsToClipboard) while the window lives. */
    juce::PopupMenu getDiagnosticsMenu();

    /** Copies the full diagnostics report to the system clipboard as plain text. */
    void copyDiagnosticsToClipboard();

private:
    void showMenu (juce::Point<int> position, juce::PopupMenu menu, juce::PopupInfo info, int minimumWidth);
    juce::Point<int> rootLayerPointOnScreen (juce::Point<int> position) const;

    Host& host;
    KilnEditorMenuActions& actions;
    juce::Component& window;
    KilnMetaComponent& rootLayer;
    KilnPopupMenuHandler& menuFlag;
    const juce::KilnUserPrefs::PrefRegistry& preferences;
};
