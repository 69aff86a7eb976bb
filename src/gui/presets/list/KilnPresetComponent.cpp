/*
 * Builds one header per controller section and keeps the sizes in step with the open flags. A
 * header's layoutChanged, or a new current index, leads to layoutSections, which measures each
 * header and sets the list's height to the sum. A change of that size makes resized stack the
 * headers, so heights come first and positions follow. The arrow keys only ask the controller for
 * another index.
 */
#include "gui/presets/list/KilnPresetComponent.h"

KilnPresetComponent::KilnPresetComponent (std::shared_ptr<KilnPresetController> presetController)
    : controller (std::move (presetController))
{
    controller->presetIndexChanged.connect (this, [this] (unsigned int) { layoutSectionsAndRedraw(); });

    const auto sections = controller->getSections();
    for (unsigned int s = 0; s < sections.size(); ++s)
    {
        auto header = std::make_shared<KilnHeaderElement> (controller, s);
        headers.push_back (header);
        childComponents.push_back (header);
        header->setVisible (true);
        addChildComponent (header.get());
        header->layoutChanged.connect (this, &KilnPresetComponent::layoutSections);
        header->moveFailed.connect (this, [this] (juce::String problem) { moveFailed (problem); });
    }
}

KilnPresetComponent::~KilnPresetComponent() = default;

int KilnPresetComponent::heightOf (KilnHeaderElement& header, int width) const
{
    const auto& sections = controller->getSections();
    if (header.getSectionIndex() >= sections.size() || ! sections[header.getSectionIndex()].expanded)
        return closedHeaderHeight;
    int height = openHeaderExtra;
    // Measuring also lays out: layoutForWidth sizes the row and returns its height. Two rows of 20
    // give 22 + 20 + 20 = 62.
    for (auto& row : header.getRows())
        height += row->layoutForWidth (width);
    return height;
}

void KilnPresetComponent::layoutSections()
{
    const int width = getWidth();
    int total = 0;
    for (auto& header : headers)
    {
        const int height = heightOf (*header, width);
        const juce::Rectangle<int> bounds (header->getX(), header->getY(), width, height);
        // JUCE calls resized only when the size changes, so a header with unchanged bounds is told
        // directly to restack rows whose heights may have shifted within the same sum.
        if (header->getBounds() == bounds)
            header->resized();
        else
            header->setBounds (bounds);
        total += height;
    }
    setBounds (getX(), getY(), width, total);
}

void KilnPresetComponent::layoutSectionsAndRedraw()
{
    layoutSections();
    markSubtreeDirty();
}

void KilnPresetComponent::resized()
{
    int y = 0;
    for (auto& header : headers)
    {
        header->setBounds (0, y, header->getWidth(), header->getHeight());
        y = header->getBottom();
    }
}

bool KilnPresetComponent::keyPressed (const juce::KeyPress& key)
{
    if (! controller->hasSelectedPreset())
        return false;
    const unsigned int current = controller->getCurrentIndex();
    const int code = key.getKeyCode();
    // At index 0 the first test fails, so current - 1 cannot wrap round to the largest unsigned
    // value.
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::leftKey)
        return current > 0 && controller->selectPreset (current - 1, 1, true);
    // Adding one to the index instead of taking one from the size keeps an empty list from
    // wrapping.
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::rightKey)
        return std::size_t (current) + 1 < controller->getEntries().size() && controller->selectPreset (current + 1, 1, true);
    return false;
}
