/*
 * Holds the form's members and lays them out in two passes. The first pass gives each child its
 * offset within the column, the second shifts the whole block, so the total height must be known
 * before the second starts.
 */
#include "gui/controls/form/KilnGenericForm.h"

#include "gui/controls/form/GenericFormFocusTraverser.h"

#include <cmath>

namespace
{
bool isFloatingMember (const juce::Component& member)
{
    return static_cast<bool> (member.getProperties().getWithDefault ("floating", false));
}

/** Rounds to the nearest integer, halves away from zero. */
int roundedFormOffset (double value)
{
    return static_cast<int> (std::round (value));
}
} // namespace

void KilnGenericForm::setComponents (std::vector<std::shared_ptr<juce::Component>> components)
{
    // Counts down so that a removal does not shift the indices still to be visited.
    for (int i = getNumChildComponents(); --i >= 0;)
        removeChildComponent (i);
    childComponents.clear();
    componentList = std::move (components);

    for (const auto& member : componentList)
    {
        if (member == nullptr)
            continue;
        // Plain JUCE components become children but stay out of childComponents.
        if (auto drawn = std::dynamic_pointer_cast<KilnComponent> (member))
            childComponents.push_back (drawn);
        member->setVisible (true);
        addAndMakeVisible (member.get());
    }
    markSubtreeDirty();
}

std::unique_ptr<juce::ComponentTraverser> KilnGenericForm::createKeyboardFocusTraverser()
{
    return std::make_unique<GenericFormFocusTraverser> (componentList);
}

void KilnGenericForm::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    int widest = 0;
    for (auto* child : getChildren())
        if (! isFloatingMember (*child))
            widest = std::max (widest, child->getRight());

    int stacked = 0;
    for (auto* child : getChildren())
    {
        // setTransform replaces the old offset, so repeated layouts do not add up. With a widest
        // edge of 300, a member ending at 100 moves right by 100.
        child->setTransform (juce::AffineTransform::translation (static_cast<float> (roundedFormOffset ((widest - child->getRight()) * 0.5)),
                                                                 static_cast<float> (stacked)));
        if (! isFloatingMember (*child))
            stacked += child->getBottom();
    }

    // With height 400 and a stack of 200, the block starts at 76. A stack taller than the form
    // gives a negative offset.
    const int top = goldenSectionLayout ? roundedFormOffset ((getHeight() - stacked) * goldenSection) : 0;
    const int left = roundedFormOffset ((getWidth() - widest) * 0.5);
    for (auto* child : getChildren())
        child->setTransform (child->getTransform().translated (static_cast<float> (left), static_cast<float> (top)));
}
