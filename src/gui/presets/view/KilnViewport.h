#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/foundation/components/KilnSkiaComponent.h"
#include "gui/presets/view/KilnScrollBar.h"

#include <memory>

/** Shows one viewed component through a clipping content holder and scrolls
    it by moving it, with a `KilnScrollBar` at the right edge (8 px thick)
    while the component does not fit, and one at the bottom edge likewise.

    The bars' ranges are the component's size in pixels; their `moved`
    signals move the component, and every move or resize of the component
    brings the bars up to date again. The wheel scrolls by 224 px per unit of
    delta (at least 1 px); with Ctrl, Alt or Command held, or while no bar
    shows, it goes to the parent. Past either end the list stays at the end
    and the wheel is still used up. A viewport 8 px or less in either size
    shows no bar.

    @code
    KilnViewport viewport;
    viewport.setScrollBarsShown (true, false);
    viewport.setViewedComponent (list);     // shared; starts at the top
    viewport.setBounds (0, 24, 391, 326);
    auto visible = viewport.getLastVisibleArea();
    @endcode

    Threads: message thread; the viewport draws nothing itself.
*/
class KilnViewport : public KilnSkiaComponent, public KilnSignals::Trackable, private juce::ComponentListener
{
public:
    /** The bars' thickness. */
    static constexpr int scrollBarThickness = 8;
    /** The bars' single step: one wheel notch over a bar. */
    static constexpr double singleStep = 16.0;
    /** Pixels per unit of wheel delta over the viewed component. */
    static constexpr double wheelPixelsPerDelta = 224.0;

    KilnViewport();
    ~KilnViewport() override;

    /** Whether each bar may show at all (both may after construction). */
    void setScrollBarsShown (bool vertical, bool horizontal);

    /** Shows `component` instead of the one shown, at the top-left of its
        content; null shows nothing. */
    void setViewedComponent (std::shared_ptr<juce::Component> component);

    /** Places the holder and the bars for the viewed component and applies
        the bars' positions to it. */
    void updateVisibleArea();

    /** The viewed component's position for a view position (the content
        point at the holder's top-left), kept inside the content. Only while
        a component is viewed. */
    juce::Point<int> viewportPosToCompPos (juce::Point<int> viewPosition) const;

    /** Moves the viewed component to follow a bar. */
    void scrollBarMoved (KilnScrollBar* bar, double newStart);

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;

    /** The part of the viewed component visible after the last update (x, y:
        the view position). */
    juce::Rectangle<int> getLastVisibleArea() const noexcept { return lastVisibleArea; }
    juce::Component* getViewedComponent() const noexcept { return viewedComponent.get(); }
    juce::Component& getContentHolder() noexcept { return contentHolder; }
    KilnScrollBar& getVerticalScrollBar() noexcept { return *verticalScrollBar; }
    KilnScrollBar& getHorizontalScrollBar() noexcept { return *horizontalScrollBar; }

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void moveViewedComponentTo (juce::Point<int> viewPosition);
    bool scrollByWheel (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel);

    std::unique_ptr<KilnScrollBar> verticalScrollBar;
    std::unique_ptr<KilnScrollBar> horizontalScrollBar;
    juce::Component contentHolder;
    std::shared_ptr<juce::Component> viewedComponent;
    juce::Rectangle<int> lastVisibleArea;
    bool showHorizontalScrollbar = true, showVerticalScrollbar = true;
};
