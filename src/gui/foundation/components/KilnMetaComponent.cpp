/*
 * Forwards redraw questions, dirty marks and layout to the children, through two lists: the drawn
 * children and JUCE's own.
 */
#include "gui/foundation/components/KilnMetaComponent.h"

#include "gui/foundation/components/KilnVisibleWindow.h"

KilnMetaComponent::KilnMetaComponent()
{
    setInterceptsMouseClicks (false, true);
}

bool KilnMetaComponent::needsRedraw (bool force)
{
    if (! kilnIsInVisibleWindow (*this) && ! force)
        return false;

    bool redraw = false;
    // The child's call stands left of the || so that it runs even when redraw is already true.
    for (const auto& child : childComponents)
        if (child != nullptr)
            redraw = child->needsRedraw (false) || redraw;
    return redraw;
}

void KilnMetaComponent::markSubtreeDirty()
{
    for (const auto& child : childComponents)
    {
        // A container is also a KilnComponent, so it is tested for first; the plain branch would
        // mark its scaffold but none of its children.
        if (auto* container = dynamic_cast<KilnMetaComponent*> (child.get()))
            container->markSubtreeDirty();
        else if (child != nullptr)
            child->getScaffold()->markDirty();
    }
    getScaffold()->markDirty();
}

void KilnMetaComponent::resized()
{
    for (auto* child : getChildren())
        child->resized();
}
