#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/toolbars/KilnTaskButtonMap.h"

#include <string>

/** One toolbar of the editor: the text buttons of one toolbar column of the
    product's task-button layout (KilnPluginInfo::taskButtonLayout), each
    placed at its layout rectangle whatever rectangle the toolbar has.

    Every item is a two-state KilnTextButton whose kind word is its
    ForgeTaskButtonId, styled by its id (applyToolbarItemLook) in the
    toolbar's text colour; the editor connects the items' `clicked`,
    `altClicked` and `commandClicked` signals to its actions. Items take no
    keyboard focus and have their name as tooltip. The Presets, Preferences,
    Diagnostics, Language and MIDI Learn items move to their next state on a
    click; the others keep their state and only report the click. A theme
    change styles the existing items anew in the new colour, keeping their
    states.

    @code
    KilnBannerToolbar banner;
    banner.setBounds (0, 380, 391, 22);
    for (auto& [id, item] : banner.getItems())
        item->clicked.connect (&taskActions, [&taskActions, id = id] (unsigned state, unsigned) {
            taskActions.taskButtonClicked (id, int (state));
        });
    @endcode

    Threads: message thread; the buttons' painters draw on the render thread.
*/
class KilnToolbar : public KilnComponent, public KilnSignals::Trackable
{
public:
    using Items = KilnTaskButtonMap;

    /** The toolbar of a column of the layout: 1 the main toolbar, 2 the
        banner toolbar (0, the task strip, is KilnTaskButtons). */
    explicit KilnToolbar (int toolbarId);
    ~KilnToolbar() override;

    /** The item's name, which is its tooltip: "Undo" ... "MIDI Learn";
        empty for ids no toolbar shows and for the copy button. */
    virtual std::string itemName (ForgeTaskButtonId id) const;

    int getToolbarId() const noexcept { return toolbarId; }
    const Items& getItems() const noexcept { return items; }
    bool hasItem (ForgeTaskButtonId id) const { return items.count (id) != 0; }

    /** The item of an id; one the toolbar lacks throws std::out_of_range
        "map::at:  key not found". */
    KilnTextButton& getItem (ForgeTaskButtonId id) const { return *items.at (id); }

    /** Whether the items show their tooltips (the Tooltips preference). */
    void setShowsTooltips (bool shows);

    /** Places every item at its layout rectangle, made relative to the
        toolbar's position (each edge truncated toward zero first). */
    void resized() override;

    /** Asks every item (all of them, in id order); true when any of them is
        due a redraw. */
    bool needsRedraw (bool force) override;

    /** Styles every item anew in the colour of the new look and feel; the
        items and their states stay. */
    void lookAndFeelChanged() override;

    /** Preferences, Diagnostics, MIDI Learn and Language (when present) to
        state 0, without animation: the items whose menu was open. A toolbar
        lacking one of the first three throws std::out_of_range
        "map::at:  key not found". */
    void resetMenuButtons();

    /** Shows the zoom steps around `currentPercent` (computeZoomSteps): each
        zoom item in state 1 while its direction is on offer, else 0 (dimmed,
        taking no clicks), with the tooltip "Zoom: " and the factor of the
        step it leads to, then "x" ("Zoom: 1.2x"). A toolbar without both zoom
        items does nothing. */
    void updateZoomButtons (int currentPercent, unsigned minWidth, unsigned maxWidth, unsigned baseWidth);

protected:
    /** The colour of the toolbar's glyphs and text (the text colour of the
        toolbar's palette or its look and feel). */
    uint32_t glyphColour() const;

    /** Creates the item of an id, or reuses the existing one, and gives it
        the look of its id in the toolbar's colour and its name as tooltip. */
    void addItem (ForgeTaskButtonId id);

private:
    void styleEveryItem();

    const int toolbarId;
    Items items;
};
