#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

#include <memory>

/** Builds the preset dialog that `request` asks for, laid out as a form and
    ready to be shown, over the controller's presets, the preset URL text and
    the 28 plain values of the state it is opened for.

    | kind      | dialog                                         | reads                                   |
    |-----------|------------------------------------------------|-----------------------------------------|
    | newPreset | KilnPresetSaveModal, "Create New Preset"       | name, notes, makeDefault as starting    |
    |           |                                                | values, when present                    |
    | update    | KilnPresetUpdateModal, "Update “name”"         | presetUuid                              |
    | edit      | KilnPresetEditModal, "Edit “name”"             | presetUuid; the preset's name, note,    |
    |           |                                                | default                                 |
    | remove    | KilnPresetDeleteModal, "Delete “name”?"        | presetUuid                              |
    | replace   | KilnPresetReplaceModal, "Replace “name”?"      | presetUuid                              |

    The name is the controller's ("None" for an identifier no loaded preset
    has). Returns an empty pointer, and the caller shows nothing, for a kind
    outside these, for an edit dialog of a preset that is not loaded, and
    when a kind other than newPreset names no preset: that last case also
    writes one line to standard error.

    @code
    const auto request = KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::remove).withPreset (uuid);
    if (auto dialog = buildPresetModal (controller, url, request, values))
        viewer.presentContent (dialog, { request.dismissable });
    @endcode

    Threads: message thread.
*/
std::shared_ptr<KilnPresetModal> buildPresetModal (std::shared_ptr<KilnPresetController> controller, juce::String url,
                                                   KilnPresetDialogRequest request,
                                                   const KilnPresetModal::PlainValues& values);
