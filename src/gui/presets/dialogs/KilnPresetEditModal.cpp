#include "gui/presets/dialogs/KilnPresetEditModal.h"

KilnPresetEditModal::~KilnPresetEditModal() = default;

void KilnPresetEditModal::submit()
{
    ++submitCount;
}
