/*
 * Scrolls a component by moving it inside a clipping holder and keeps two scroll bars in step with
 * its position. A bar's signal or the wheel ends in moveViewedComponentTo(), the component's move
 * calls back through the listener, and updateVisibleArea() then recomputes bars, holder and
 * lastVisibleArea. That update can itself move the component and so run again inside itself; it
 * settles once the position no longer changes. The next wheel or bar movement starts from
 * lastVisibleArea.
 */
#include "gui/presets/view/KilnViewport.h"

#include <algorithm>
#include <cmath>

namespace
{
// One more than scrollBarThickness, so that a shown bar leaves the content at least one pixel.
constexpr int smallestViewportWithBars = 9;

int roundedPixels (double value)
{
    return int (std::lround (value));
}

/** A wheel delta in pixels: at least 1 in size unless it is 0. */
int wheelPixels (float delta)
{
    if (delta == 0.0f)
        return 0;
    // For example 0.1 gives 22.4 and so 22 pixels, while 0.001 gives 0.224 and is raised to 1, so
    // a slow wheel still moves the content.
    const double pixels = delta * KilnViewport::wheelPixelsPerDelta;
    return roundedPixels (pixels < 0.0 ? std::min (pixels, -1.0) : std::max (pixels, 1.0));
}

bool liesInside (const juce::Rectangle<int>& bounds, int width, int height)
{
    return bounds.getX() >= 0 && bounds.getY() >= 0 && bounds.getRight() <= width && bounds.getBottom() <= height;
}
} // namespace

KilnViewport::KilnViewport()
{
    contentHolder.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (contentHolder);
    setInterceptsMouseClicks (false, true);
    setWantsKeyboardFocus (true);

    // Both bars must exist before resized() below, because updateVisibleArea() uses them
    // unchecked.
    verticalScrollBar = std::make_unique<KilnScrollBar> (true);
    horizontalScrollBar = std::make_unique<KilnScrollBar> (false);
    for (auto* bar : { verticalScrollBar.get(), horizontalScrollBar.get() })
    {
        addChildComponent (*bar);
        bar->moved.connect (this, &KilnViewport::scrollBarMoved);
    }
    resized();
}

KilnViewport::~KilnViewport()
{
    // The component is shared and may outlive the viewport, so it must not keep a pointer to this
    // listener.
    if (viewedComponent != nullptr)
        viewedComponent->removeComponentListener (this);
}

void KilnViewport::setScrollBarsShown (bool vertical, bool horizontal)
{
    if (vertical == showVerticalScrollbar && horizontal == showHorizontalScrollbar)
        return;
    showVerticalScrollbar = vertical;
    showHorizontalScrollbar = horizontal;
    updateVisibleArea();
}

void KilnViewport::setViewedComponent (std::shared_ptr<juce::Component> component)
{
    if (component == viewedComponent)
        return;
    if (viewedComponent != nullptr)
    {
        viewedComponent->removeComponentListener (this);
        contentHolder.removeChildComponent (viewedComponent.get());
        viewedComponent.reset();
    }
    viewedComponent = std::move (component);
    if (viewedComponent != nullptr)
    {
        viewedComponent->setVisible (true);
        contentHolder.addChildComponent (*viewedComponent);
        // Placed before the listener is attached, so this move does not start an update; the
        // single call at the end does the work.
        viewedComponent->setTopLeftPosition (viewportPosToCompPos ({ 0, 0 }));
        viewedComponent->addComponentListener (this);
    }
    updateVisibleArea();
}

void KilnViewport::resized()
{
    updateVisibleArea();
}

void KilnViewport::componentMovedOrResized (juce::Component&, bool, bool)
{
    updateVisibleArea();
}

void KilnViewport::updateVisibleArea()
{
    const int w = getWidth(), h = getHeight();
    const bool canShowAny = w >= smallestViewportWithBars && h >= smallestViewportWithBars;
    const bool canShowH = showHorizontalScrollbar && canShowAny;
    const bool canShowV = showVerticalScrollbar && canShowAny;

    juce::Rectangle<int> area (0, 0, w, h);
    bool hVisible = false, vVisible = false;
    if (viewedComponent != nullptr && ! liesInside (viewedComponent->getBounds(), w, h))
    {
        const auto c = viewedComponent->getBounds();
        hVisible = canShowH && (c.getX() < 0 || c.getRight() > w);
        vVisible = canShowV && (c.getY() < 0 || c.getBottom() > h);
        if (vVisible)
            area.setWidth (w - scrollBarThickness);
        if (hVisible)
            area.setHeight (h - scrollBarThickness);
        // One bar can make the other necessary. In a 391 x 326 viewport, a 391 x 600 component at
        // the top-left needs the vertical bar; that leaves 383 pixels of width, so the horizontal
        // bar, if allowed, is needed too and the area becomes 383 x 318.
        if (! liesInside (c, area.getWidth(), area.getHeight()))
        {
            hVisible = canShowH && (hVisible || c.getRight() > area.getWidth());
            vVisible = canShowV && (vVisible || c.getBottom() > area.getHeight());
            area.setWidth (vVisible ? w - scrollBarThickness : w);
            area.setHeight (hVisible ? h - scrollBarThickness : h);
        }
    }
    contentHolder.setBounds (area);

    // Copied before the bars are touched, so that a move caused by their signals can be detected
    // below.
    const auto contentBounds = viewedComponent != nullptr ? viewedComponent->getBounds() : juce::Rectangle<int>();
    const int cw = contentBounds.getWidth(), ch = contentBounds.getHeight();
    juce::Point<int> origin (-contentBounds.getX(), -contentBounds.getY());

    horizontalScrollBar->setBounds (0, area.getHeight(), area.getWidth(), scrollBarThickness);
    horizontalScrollBar->setRangeLimits (std::max (cw, 0));
    horizontalScrollBar->setCurrentRange (origin.x, origin.x + area.getWidth());
    horizontalScrollBar->setSingleStepSize (singleStep);
    // An allowed bar that is not needed means that the axis fits, so its offset is dropped; with
    // the bar disallowed the offset stays.
    if (canShowH && ! hVisible)
        origin.x = 0;

    verticalScrollBar->setBounds (area.getWidth(), 0, scrollBarThickness, area.getHeight());
    verticalScrollBar->setRangeLimits (std::max (ch, 0));
    verticalScrollBar->setCurrentRange (origin.y, origin.y + area.getHeight());
    verticalScrollBar->setSingleStepSize (singleStep);
    if (canShowV && ! vVisible)
        origin.y = 0;

    horizontalScrollBar->setVisible (hVisible);
    verticalScrollBar->setVisible (vVisible);

    // A bar whose range had to change moved the component, and that move
    // already ran this update to the end with the new position.
    if (viewedComponent != nullptr && viewedComponent->getPosition() != contentBounds.getPosition())
        return;

    if (viewedComponent != nullptr)
    {
        // Clamps the offset, for instance after the content shrank. The move runs this update
        // again through the listener, so the outer call must stop before it stores outdated
        // values.
        const auto position = viewportPosToCompPos (origin);
        if (viewedComponent->getPosition() != position)
        {
            viewedComponent->setTopLeftPosition (position);
            return;
        }
    }

    // Stored before the moves below, which may re-enter and replace it; without a component it is
    // empty.
    lastVisibleArea = { origin.x, origin.y, std::min (cw - origin.x, area.getWidth()), std::min (ch - origin.y, area.getHeight()) };

    if (viewedComponent != nullptr)
    {
        viewedComponent->setTopLeftPosition (viewportPosToCompPos ({ roundedPixels (horizontalScrollBar->getVisibleStart()), origin.y }));
        // Reads lastVisibleArea rather than origin, because the move above may have updated it.
        viewedComponent->setTopLeftPosition (viewportPosToCompPos ({ lastVisibleArea.getX(), roundedPixels (verticalScrollBar->getVisibleStart()) }));
    }
}

juce::Point<int> KilnViewport::viewportPosToCompPos (juce::Point<int> viewPosition) const
{
    jassert (viewedComponent != nullptr);
    if (viewedComponent == nullptr)
        return {};
    const auto size = viewedComponent->getBoundsInParent();
    const auto along = [] (int position, int contentSize, int holderSize) {
        // A 600 pixel content in a 326 pixel holder has positions 0 to 274, so 300 becomes -274.
        // The size test also keeps the upper bound of std::clamp from falling below the lower one.
        return contentSize >= holderSize ? -std::clamp (position, 0, contentSize - holderSize) : 0;
    };
    const juce::Point<int> position (along (viewPosition.x, size.getWidth(), contentHolder.getWidth()),
                                     along (viewPosition.y, size.getHeight(), contentHolder.getHeight()));
    // The clamping works with the transformed size, while setTopLeftPosition() expects the
    // position before the transform.
    if (viewedComponent->isTransformed())
        return position.transformedBy (viewedComponent->getTransform().inverted());
    return position;
}

void KilnViewport::moveViewedComponentTo (juce::Point<int> viewPosition)
{
    if (viewedComponent != nullptr)
        viewedComponent->setTopLeftPosition (viewportPosToCompPos (viewPosition));
}

void KilnViewport::scrollBarMoved (KilnScrollBar* bar, double newStart)
{
    const int n = roundedPixels (newStart);
    if (bar == horizontalScrollBar.get())
        moveViewedComponentTo ({ n, lastVisibleArea.getY() });
    else if (bar == verticalScrollBar.get())
        moveViewedComponentTo ({ lastVisibleArea.getX(), n });
}

void KilnViewport::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! scrollByWheel (event, wheel))
        juce::Component::mouseWheelMove (event, wheel);
}

bool KilnViewport::scrollByWheel (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const bool hVisible = horizontalScrollBar->isVisible();
    const bool vVisible = verticalScrollBar->isVisible();
    if (event.mods.isCtrlDown() || event.mods.isAltDown() || event.mods.isCommandDown() || ! (hVisible || vVisible))
        return false;

    const int dx = wheelPixels (wheel.deltaX);
    const int dy = wheelPixels (wheel.deltaY);
    auto position = lastVisibleArea.getPosition();
    bool scrolled = false;
    // With both bars showing, two non-zero deltas scroll diagonally. Failing that, a horizontal
    // delta goes to a visible horizontal bar, and a vertical one scrolls sideways with Shift held
    // or without a vertical bar.
    if (dx != 0 && dy != 0 && hVisible && vVisible)
    {
        position -= { dx, dy };
        scrolled = true;
    }
    else if (hVisible && dx != 0)
    {
        position.x -= dx;
        scrolled = true;
    }
    else if (hVisible && (event.mods.isShiftDown() || ! vVisible))
    {
        if (dy == 0)
            return false;
        position.x -= dy;
        scrolled = true;
    }
    if (! scrolled)
    {
        if (! vVisible || dy == 0)
            return false;
        // A positive delta lowers the view position: from 100, a delta of 0.1 leads to 78.
        position.y -= dy;
    }
    moveViewedComponentTo (position);
    return true;
}
