#include "gui/presets/dialogs/KilnPresetSaveModal.h"

KilnPresetSaveModal::~KilnPresetSaveModal() = default;

void KilnPresetSaveModal::submit()
{
    ++submitCount;
}
