#include "gui/presets/dialogs/KilnPresetDeleteModal.h"

KilnPresetDeleteModal::~KilnPresetDeleteModal() = default;

void KilnPresetDeleteModal::submit()
{
    ++submitCount;
}
