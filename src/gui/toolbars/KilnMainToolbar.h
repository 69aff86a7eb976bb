#pragma once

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
    known; the editor hands over the flag first, then the name.

    @code
    auto toolbar = std::make_shared<KilnMainToolbar> (parameterManager.getABSlot());
    toolbar->setPresetModified (controller->isModified());
    toolbar->setPresetName (controller->getPresetName (controller->getLastPresetUuid()), false);
    controller->presetNameChanged.connect (toolbar.get(), &KilnMainToolbar::setPresetName);
    undoManager.undoStateChanged.connect (toolbar.get(), &KilnMainToolbar::setUndoRedoAvailable);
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
        name with `force` replays the Presets button's change animation. */
    void setPresetName (const juce::String& name, bool force);

    /** Shows the name italic while `modified`, upright otherwise. */
    void setPresetModified (bool modified);

    /** Undo and Redo in state 1 (available) or 0 (dimmed, taking no clicks). */
    void setUndoRedoAvailable (bool canUndo, bool canRedo);

    /** "A" in state 1 for slot 0, "B" for any other; the copy button's
        tooltip names the direction of the copy. */
    void setABSlot (int slot);

    /** Re-reads the toolbar's colour and lays the glyphs and the name in
        again in it. */
    void lookAndFeelChanged() override;

    /** The name shown (empty before one was given). */
    juce::String getPresetName() const { return presetName.value_or (juce::String()); }

    /** Whether the name shows as modified (false before a flag was given). */
    bool isPresetModified() const noexcept { return presetModified.value_or (false); }

    /** The width the name is laid out in: the Presets button's less 20. */
    static float presetNameWidth();

private:
    void styleUndoRedo();
    void layInPresetName (bool force);

    std::optional<juce::String> presetName;
    std::optional<bool> presetModified;
};
