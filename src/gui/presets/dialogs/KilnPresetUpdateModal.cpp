#include "gui/presets/dialogs/KilnPresetUpdateModal.h"

KilnPresetUpdateModal::~KilnPresetUpdateModal() = default;

void KilnPresetUpdateModal::submit()
{
    ++submitCount;
}
