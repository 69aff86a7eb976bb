/*
 * Wraps a component as a menu item whose size is fixed at construction. JUCE paints the highlight
 * here first and the child content on top, and the timer keeps both fresh by repainting the item.
 * Clicks that reach the wrapper can schedule the closing of all menus.
 */
#include "gui/foundation/menus/KilnPopupMenuCustomComponent.h"

#include "gui/foundation/raster/KilnDrawWithSkia.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"

#include <algorithm>

namespace KilnPopupMenu
{
CustomComponent::CustomComponent (std::unique_ptr<juce::Component> contentToHost, int dismissDelay,
                                  int repaintPeriodMs)
    : juce::PopupMenu::CustomComponent (false),
      content (std::move (contentToHost)),
      dismissDelayMs (dismissDelay)
{
    if (content != nullptr)
    {
        addAndMakeVisible (*content);
        // The size is read once, so the content must have its final size before it is passed in.
        // Without content the item asks for 0 by 0.
        idealWidth = content->getWidth();
        idealHeight = content->getHeight();
    }
    startTimer (repaintPeriodMs);
}

CustomComponent::~CustomComponent()
{
    stopTimer();
}

void CustomComponent::mouseDown (const juce::MouseEvent&)
{
    // The callback captures nothing, so it can run after this item has been deleted.
    if (dismissDelayMs != 0)
        juce::Timer::callAfterDelay (dismissDelayMs, [] { juce::PopupMenu::dismissAllActiveMenus(); });
}

void CustomComponent::paint (juce::Graphics& g)
{
    if (! isItemHighlighted())
        return;

    const auto background = findColour (juce::PopupMenu::highlightedBackgroundColourId, false).getARGB();
    // A 100 by 24 item gets a 98 by 22 rectangle at 1, 1. The max keeps items under 2 units from
    // producing a negative size.
    const auto inset = SkRect::MakeXYWH (1, 1, static_cast<float> (std::max (getWidth() - 2, 0)),
                                         static_cast<float> (std::max (getHeight() - 2, 0)));
    // The image reaches the clip's far corner, so a clip that starts inside
    // the item is painted whole too.
    drawWithSkia (
        g,
        [&] (SkCanvas* canvas) {
            SkPaint fill;
            fill.setColor (background);
            canvas->drawRect (inset, fill);
        },
        {}, g.getClipBounds().getBottomRight().toFloat());
}

void CustomComponent::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void CustomComponent::timerCallback()
{
    // Repainting the parent also redraws the child within its bounds, so the content needs no
    // timer of its own.
    repaint();
}
} // namespace KilnPopupMenu
