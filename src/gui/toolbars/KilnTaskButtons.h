#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/toolbars/KilnTaskButtonMap.h"

#include <juce_core/juce_core.h>

/** The narrow strip at the right edge of the editor's main area, with the
    task buttons of column 0 of the product's task-button layout: Advanced
    Controls (a two-state switch, 1 while the advanced pane is open), Show
    Plugin Options and Get Current Settings (one state each, a pointing
    hand while hovered).

    The strip only builds, names and places the buttons; the editor connects
    each button's `clicked` to its task-strip action and sets the Advanced
    Controls button's state when the pane opens or closes by other means.
    The strip itself takes no clicks; its buttons do, and none takes the
    keyboard focus.

    @code
    auto strip = std::make_shared<KilnTaskButtons>();
    strip->setBounds (391, 0, 62, 402);
    for (auto& [id, button] : strip->getButtons())
        button->clicked.connect (&taskActions, &KilnEditorTaskActions::taskStripButtonClicked);
    strip->getButton (ForgeTaskButtonId::AdvancedControls).setState (1, KilnTextButton::Animation::none);
    @endcode

    Threads: message thread; the buttons' painters draw on the render thread.
*/
class KilnTaskButtons : public KilnComponent, public KilnSignals::Trackable
{
public:
    using Buttons = KilnTaskButtonMap;

    KilnTaskButtons();
    ~KilnTaskButtons() override;

    /** "Advanced Controls", "Show Plugin Options", "Get Current Settings";
        empty for every other id. The button's tooltip. */
    static juce::String buttonName (ForgeTaskButtonId id);

    const Buttons& getButtons() const noexcept { return buttons; }

    /** The button of an id; one the strip lacks throws std::out_of_range
        "map::at:  key not found". */
    KilnTextButton& getButton (ForgeTaskButtonId id) const { return *buttons.at (id); }

    /** Whether the buttons show their tooltips (the Tooltips preference). */
    void setShowsTooltips (bool shows);

    /** Places the buttons at their layout rectangles, only x made relative
        to the strip (the strip's top edge is the window's). */
    void resized() override;

    /** Asks every button; false for the strip itself. */
    bool needsRedraw (bool force) override;

private:
    void addButton (ForgeTaskButtonId id);

    Buttons buttons;
};
