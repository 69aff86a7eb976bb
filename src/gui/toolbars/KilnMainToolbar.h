#pragma once

#include "gui/foundation/components/KilnHelpers.h"
#include "gui/toolbars/KilnToolbar.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

/** The toolbar along the bottom of the editor's main area: Undo, Redo,
    Prev Preset, the wide Presets button showing the current preset's name,
    Next Preset, and the compare group "A", copy, "B".

    It shows what the editor hands it through its slots: the preset name
    (italic while the preset is modified), whether Undo and Redo are
    available (dimmed and deaf to clicks when not) and which compare slot is
    active. The name is laid in once both the name and the modified flag are
    known; until then the Presets button shows no text. A preset that turns
    modified shows its name italic after modifiedDelayMs (one delay per
    burst of changes: a pending delay is not restarted); one that is no
    longer modified shows it upright at once.

    @code
    auto toolbar = std::make_shared<KilnMainToolbar> (parameterManager.getABSlot());
    toolbar->setPresetModified (controller->isModified());
    toolbar->setPresetName (controller->getPresetName (controller->getLastPresetUuid()), KilnTextButton::Animation::none);
    controller->presetNameChanged.connect (toolbar.get(), [toolbar = toolbar.get()] (const juce::String& name, bool selected) {
        toolbar->setPresetName (name, selected ? KilnTextButton::Animation::replay : KilnTextButton::Animation::none);
    });
    undoManager.undoStateChanged.connect (toolbar.get(), &KilnMainToolbar::setUndoRedoEnabled);
    @endcode

    Threads: message thread.
*/
class KilnMainToolbar : public KilnToolbar, public std::enable_shared_from_this<KilnMainToolbar>
{
public:
    /** The toolbar with the compare slot `abSlot` (0 A, 1 B) active. */
    explicit KilnMainToolbar (int abSlot);
    ~KilnMainToolbar() override;

    /** Shows the preset's name; the same name again changes nothing. A new
        name with Animation::replay replays the Presets button's change
        animation. */
    void setPresetName (const juce::String& name, KilnTextButton::Animation animation);

    /** Shows the name italic while `modified` (after modifiedDelayMs, when a
        name was already shown), upright at once otherwise. */
    void setPresetModified (bool modified);

    /** Undo and Redo in state 1 (available) or 0 (dimmed, taking no clicks),
        without animation. */
    void setUndoRedoEnabled (bool canUndo, bool canRedo);

    /** "A" in state 1 for slot 0, "B" for any other; the copy button shows
        the glyph of the copy's direction and names it in its tooltip
        ("Copy A to B" or "Copy B to A"). */
    void setABSlot (int slot);

    /** Lays the name into the Presets button, once both the name and the
        modified flag are known: a paragraph in the toolbar's colour, italic
        when modified, cut with an ellipsis at presetNameWidth(). Unless
        Animation::replay, the name and flag already shown change nothing;
        Animation::replay replays the button's change animation. */
    void updatePresetName (KilnTextButton::Animation animation);

    /** Styles the items in the new colour, shows the compare slot again and
        lays the name in again in the new colour. */
    void lookAndFeelChanged() override;

    /** The name shown (empty before one was given). */
    juce::String getPresetName() const { return presetName.value_or (juce::String()); }

    /** Whether the name shows as modified (false before a flag was given). */
    bool isPresetModified() const noexcept { return presetModified.value_or (false); }

    /** The width the name is laid out in: the Presets button's less 20. */
    static float presetNameWidth();

    /** How long after turning modified the name turns italic. */
    static constexpr int modifiedDelayMs = 300;

private:
    std::optional<juce::String> presetName;
    std::optional<bool> presetModified;
    juce::String shownName;
    bool shownModified = false;
    bool shownOnce = false;
    /** Last, so that it is stopped and destroyed first. */
    KilnHelpers::AsyncFunction delayedUpdate;
};
