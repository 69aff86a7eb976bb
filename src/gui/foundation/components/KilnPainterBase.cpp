/*
 * Steps a painter's animated values in order, and reports the painter as animating as soon as one
 * value's atomic flag reads true.
 */
#include "gui/foundation/components/KilnPainterBase.h"

void KilnPainterBase::advanceAnimations() noexcept
{
    for (auto& value : animations)
        value.advance();
}

void KilnPainterBase::onEditorTick()
{
    for (auto& value : animations)
        value.onEditorTick();
}

bool KilnPainterBase::isAnimating() const noexcept
{
    for (const auto& value : animations)
        if (value.active.load())
            return true;
    return false;
}
