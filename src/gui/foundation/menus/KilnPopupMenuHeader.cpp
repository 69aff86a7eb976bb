/*
 * Shows a menu section title by passing it to the look and feel's item measuring and painting in
 * header style. The title travels twice: measuring reads the component name, painting prefers the
 * menu item's text.
 */
#include "gui/foundation/menus/KilnPopupMenuHeader.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "gui/foundation/raster/KilnDrawWithSkia.h"

namespace KilnPopupMenu
{
Header::Header (const juce::String& title) : juce::PopupMenu::CustomComponent (false)
{
    setName (title);
}

void Header::paint (juce::Graphics& g)
{
    auto* lookAndFeel = dynamic_cast<KilnLookAndFeel*> (&getLookAndFeel());
    if (lookAndFeel == nullptr)
        return;

    juce::PopupMenu::Item titleOnly;
    titleOnly.text = getName();
    // The item can be null, in which case the name stands in. Both branches are lvalues, so this
    // binds a reference without copying the item.
    const auto& item = getItem() != nullptr ? *getItem() : titleOnly;
    const auto area = getLocalBounds();
    drawWithSkia (
        g, [&] (SkCanvas* canvas) { lookAndFeel->paintPopupMenuItem (canvas, area, false, item, {}, true); }, {},
        area.getBottomRight().toFloat());
}

void Header::getIdealSize (int& idealWidth, int& idealHeight)
{
    if (auto* lookAndFeel = dynamic_cast<KilnLookAndFeel*> (&getLookAndFeel()))
        lookAndFeel->measurePopupMenuItem (getName(), false, -1, idealWidth, idealHeight, {}, true);
}

void addHeader (juce::PopupMenu& menu, const juce::String& title)
{
    // Both copies of the title must agree, or the header would be measured for one text and
    // painted with another.
    menu.addCustomItem (-1, std::make_unique<Header> (title), nullptr, title);
}
} // namespace KilnPopupMenu
