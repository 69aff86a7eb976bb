#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

#include <memory>

/** Builds the preset dialog that `settings` asks for, laid out as a form
    and ready to be shown, over the controller's presets, the preset URL text
    and the 28 plain values of the state it is opened for.

    | key 0 | dialog                                         | reads                                   |
    |-------|------------------------------------------------|-----------------------------------------|
    | 0     | KilnPresetSaveModal, "Create New Preset"       | keys 1, 2, 4 as starting name, notes,   |
    |       |                                                | Make Default, when present              |
    | 1     | KilnPresetUpdateModal, "Update “name”"         | key 3, the preset's identifier          |
    | 2     | KilnPresetEditModal, "Edit “name”"             | key 3; the preset's name, note, default |
    | 3     | KilnPresetDeleteModal, "Delete “name”?"        | key 3                                   |
    | 4     | KilnPresetReplaceModal, "Replace “name”?"      | key 3                                   |

    The name is the controller's ("None" for an identifier no loaded preset
    has). Returns an empty pointer, and the caller shows nothing, for a kind
    outside 0 to 4, for an edit dialog of a preset that is not loaded, and
    when key 0 (or key 3 for kinds 1 to 4) is missing: that last case also
    writes one line to standard error.

    Threads: message thread.
*/
std::shared_ptr<KilnPresetModal> buildPresetModal (std::shared_ptr<KilnPresetController> controller, juce::String url,
                                                   KilnModalViewer::ModalSettings settings,
                                                   const KilnPresetModal::PlainValues& values);
