/*
 * Renders a menu item through the look and feel's own item painter and lays a drawing over it,
 * both on one Skia canvas. The highlight state picks the list to draw, while the size comes from
 * the first list alone, so it does not depend on the highlight.
 */
#include "gui/foundation/menus/KilnDrawableCustomComponent.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "gui/foundation/raster/KilnDrawWithSkia.h"
#include "platform/skia/canvas/SkCanvas.h"

#include <cmath>
#include <utility>

KilnDrawableCustomComponent::KilnDrawableCustomComponent (const juce::PopupMenu::Item& itemToShow,
                                                          std::array<KilnDrawingElementList, 2> drawingsToShow)
    : item (itemToShow), drawings (std::move (drawingsToShow))
{
    // The item's own copy must not own the component that holds it.
    item.customComponent = nullptr;
}

void KilnDrawableCustomComponent::paint (juce::Graphics& g)
{
    auto* lookAndFeel = dynamic_cast<KilnLookAndFeel*> (&getLookAndFeel());
    if (lookAndFeel == nullptr)
        return;

    const bool highlighted = isItemHighlighted();
    const auto area = getLocalBounds();
    // The item is painted before the drawing because it supplies the background. The translation
    // maps the drawing's own x = 0 to 16, and save and restore confine it to the drawing.
    const auto draw = [&] (SkCanvas* canvas) {
        lookAndFeel->paintPopupMenuItem (canvas, area, highlighted, item, {}, false);
        canvas->save();
        canvas->translate (drawingOffset, 0);
        drawings[highlighted ? 1 : 0].draw (canvas);
        canvas->restore();
    };
    // Local bounds start at 0, 0, so their bottom-right corner equals the size.
    drawWithSkia (g, draw, {}, area.getBottomRight().toFloat());
}

void KilnDrawableCustomComponent::getIdealSize (int& idealWidth, int& idealHeight)
{
    // Elements without a positive width and height do not count (join
    // leaves out empty rectangles).
    SkRect extent = SkRect::MakeEmpty();
    for (const auto& element : drawings[0].elements)
        extent.join (element.getBounds());

    const int offset = static_cast<int> (drawingOffset);
    // The right edge is used rather than the width, so space left of the elements counts. A right
    // edge of 20.3 and a bottom of 11.2 give 21 + 16 = 37 by 12.
    idealWidth = extent.isEmpty() ? offset : static_cast<int> (std::ceil (extent.right())) + offset;
    idealHeight = extent.isEmpty() ? 0 : static_cast<int> (std::ceil (extent.bottom()));
}
