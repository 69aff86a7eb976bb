#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/toolbars/KilnTaskButtonMap.h"

#include <string>

/** One toolbar of the editor: the text buttons of one toolbar column of the
    product's task-button layout (KilnPluginInfo::taskButtonLayout), each
    placed at its layout rectangle whatever rectangle the toolbar has.

    Every item is a two-state KilnTextButton whose kind word is its
    ForgeTaskButtonId; the editor connects the items' `clicked`, `altClicked`
    and `commandClicked` signals to its actions. Items take no keyboard focus
    and have their name as tooltip. The Presets, Preferences, Diagnostics,
    Language and MIDI Learn items move to their next state on a click; the
    others keep their state and only report the click.

    @code
    KilnBannerToolbar banner;
    banner.setBounds (0, 380, 391, 22);
    for (auto& [id, item] : banner.getItems())
        item->clicked.connect (this, &Editor::taskButtonClicked);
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
    static std::string itemName (ForgeTaskButtonId id);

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

    /** Asks every item; true when any of them is due a redraw. */
    bool needsRedraw (bool force) override;

protected:
    /** The colour of the toolbar's glyphs and text (the text colour of the
        toolbar's palette or its look and feel). */
    uint32_t glyphColour() const;

    /** Shows a glyph of the symbol font on an item, in `offColour` in state 0
        and `onColour` in state 1. */
    void setItemGlyph (ForgeTaskButtonId id, const char* glyph, float size, uint32_t offColour, uint32_t onColour);

private:
    void addItem (ForgeTaskButtonId id);

    const int toolbarId;
    Items items;
};
