#pragma once

#include "core/types/LYRChecked.h"
#include "model/presets/KilnPresetController.h"

#include <juce_core/juce_core.h>

/** The rules the preset dialogs' submits share, over the controller's
    current entry list.

    @code
    if (findPresetByName (*controller, name).isValid())
        ... ask whether to replace it
    if (! applyDefaultChoice (*controller, uuid, makeDefault))
        showMessage (controller->getLastFileProblem());
    @endcode

    Threads: message thread.
*/

/** The index of the first entry whose name equals `name` exactly (case and
    every character); empty when there is none. */
LYRChecked<unsigned int> findPresetByName (const KilnPresetController& controller, const juce::String& name);

/** The Make Default choice for the preset with the uuid: ticked makes it the
    default; unticked on the default moves the default to the first factory
    preset, or to entry 0 when every entry is a user preset; otherwise, and
    for a uuid no entry has, the default stays. False, with the controller's
    reason, when writing the default failed. */
bool applyDefaultChoice (KilnPresetController& controller, const juce::String& uuid, bool makeDefault);
