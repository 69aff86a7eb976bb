#pragma once

#include "core/types/LYRChecked.h"

class KilnComponent;

namespace juce
{
/** What one of the editor's menus was opened on, handed with the menu to the
    result handler: the component the mouse event came from (when it is a
    KilnComponent), the parameter under the mouse and the sketch area's key.
    A menu opened from a toolbar carries an empty record. */
struct PopupInfo
{
    KilnComponent* component = nullptr;
    LYRChecked<int> parameterIndex;
    LYRChecked<int> sketchKey;
};
} // namespace juce
