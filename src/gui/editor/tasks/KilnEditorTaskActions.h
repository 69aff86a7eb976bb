#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/base/KilnControl.h"
#include "product/ForgeTaskButtonId.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
class KilnAudioProcessor;
}
class KilnTaskButtons;
class KilnToolbar;

/** What the toolbars' and the task strip's buttons do: undo and redo,
    preset stepping, the preset browser, the compare slots, the menus shown
    at their buttons, the manual and the settings URL, and the window-size
    steps.

    The actions reach the processor directly and the rest of the editor
    through its Host.

    Message thread. */
class KilnEditorTaskActions : public KilnSignals::Trackable
{
public:
    /** What the actions ask of the editor. Message thread. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** Shows the preset browser, the modal state left going onto the history. */
        virtual void openPresetBrowser() = 0;

        /** Returns one modal level back. */
        virtual void closeModalLevel() = 0;

        /** The menu of the Preferences, Diagnostics, Language or MIDI Learn
            button; an empty menu for other ids. */
        virtual juce::PopupMenu buildTaskButtonMenu (ForgeTaskButtonId id) = 0;

        /** Shows a ready menu at `position`, in the root layer's coordinates. */
        virtual void showMenuAt (juce::Point<int> position, juce::PopupMenu& menu) = 0;

        /** Builds the right-click menu for `position`, in the root layer's
            coordinates, opened on no component, and shows it there. */
        virtual void showContextMenuAt (juce::Point<int> position) = 0;

        virtual bool advancedPaneIsOpen() const = 0;

        /** Opens or closes the advanced pane (nothing when it is so already). */
        virtual void openAdvancedPane (bool open) = 0;

        /** Sizes the window for the advanced pane's state at `scale`
            (1 = 100 %); true when the host gave the editor that size. */
        virtual bool resizeWindowForScale (float scale) = 0;

        /** The UIScale preference, in percent. */
        virtual int storedScalePercent() const = 0;

        /** Stores a window scale the host granted as the UIScale preference
            and the look and feel's percentage. */
        virtual void storeScalePercent (int percent) = 0;

        /** Shows the compare slot in use on the main toolbar. */
        virtual void showCompareSlot (int slot) = 0;
    };

    /** `processor` and `host` must outlive this. */
    KilnEditorTaskActions (juce::KilnAudioProcessor& processor, Host& host);

    /** Connects every item's clicks of `toolbar` to the actions below; an
        exception an action throws is reported, never passed on. */
    void connectToolbarButtons (const KilnToolbar& toolbar);

    /** Connects every button's clicks of `strip` to taskStripButtonClicked;
        an exception it throws is reported, never passed on. */
    void connectTaskStrip (const KilnTaskButtons& strip);

    /** A plain click on a toolbar button, with the state the button shows
        after it: Undo, Redo, preset stepping (wrapping at both ends, only
        with a selected preset), the preset browser (open in state 1, else
        back one modal level), the compare slots, the four menus at their
        buttons, the manual, the settings URL and the zoom steps. Other ids
        do nothing. */
    void taskButtonClicked (ForgeTaskButtonId id, int state);

    /** An Alt+click: a zoom button returns to 100 %; Presets applies the
        recorded preset again (nothing when no preset has its uuid). */
    void taskButtonAltClicked (ForgeTaskButtonId id);

    /** A Ctrl+click: zoom out goes to the smallest step, zoom in to the
        largest; Settings URL copies the URL a plain click opens. */
    void taskButtonCommandClicked (ForgeTaskButtonId id);

    /** A click on a button of the task strip: "Advanced Controls" opens the
        advanced pane in its new state 1 and closes it in state 0; "Show
        Plugin Options" shows the general menu below the button; "Get
        Current Settings" opens the settings URL. */
    void taskStripButtonClicked (unsigned state, unsigned kindWord);

    /** A control's compare-slot request: switches slots or copies the
        current state into both, and shows the slot on the main toolbar;
        other values do nothing. */
    void handleABAction (KilnControl::ABAction action);

private:
    void stepPreset (int direction);
    void toggleCompareSlot (bool copy);
    void stepZoom (ForgeTaskButtonId id);
    bool takeWindowScale (float scale, int percent);
    void showMenuAtTaskButton (ForgeTaskButtonId id, juce::PopupMenu menu);
    void openCurrentSettings();

    juce::KilnAudioProcessor& processor;
    Host& host;
};
