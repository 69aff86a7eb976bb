#include "gui/presets/dialogs/KilnPresetReplaceModal.h"

KilnPresetReplaceModal::~KilnPresetReplaceModal() = default;

void KilnPresetReplaceModal::submit()
{
    ++submitCount;
}
