#pragma once

#include "core/concurrency/KilnAtomicFloatQuad.h"
#include "core/signals/KilnSignals.h"
#include "gui/foundation/components/KilnComponent.h"

#include <atomic>
#include <memory>

/** A scroll bar that works in pixels: a total range from 0 to the content's
    size, a visible range inside it, and a thumb proportional to the visible
    part (at least twice the bar's thickness long).

    A press beside the thumb pages by one visible length (once; holding does
    not repeat), a press on the thumb starts dragging it, and the wheel moves
    by at least one single step. Every change of the visible range emits
    `moved` at once. The bar shows only while its owner wants it visible and
    the visible range is shorter than the total range; a bar shorter than
    twice its thickness plus 32 px has no thumb: it draws nothing and takes
    no drag.

    @code
    KilnScrollBar bar (true);
    bar.setBounds (383, 0, 8, 326);
    bar.moved.connect (this, &Viewport::scrollBarMoved);
    bar.setRangeLimits (500);          // content height
    bar.setCurrentRange (0, 326);      // visible part
    bar.setVisible (true);
    @endcode

    Threads: message thread; the painter draws on the render thread from a
    thumb record published as one unit and an atomic hot flag.
*/
class KilnScrollBar : public KilnComponent
{
public:
    /** The thumb as the painter draws it, published as one unit. */
    struct ThumbRecord
    {
        int thumbAreaSize = 0;
        int thumbStart = 0;
        int thumbSize = 0;
        int minimumThumbSize = 0;
    };

    /** Draws the 1-px track and the rounded thumb, brighter while hot. */
    class Painter : public KilnPainterBase
    {
    public:
        explicit Painter (bool isVertical) : vertical (isVertical) {}
        void paint (SkCanvas* canvas) override;

        void publish (const ThumbRecord& record) noexcept;
        ThumbRecord read() const noexcept;

        const bool vertical;
        std::atomic<bool> hot { false };

    private:
        KilnAtomicFloatQuad record;
    };

    explicit KilnScrollBar (bool isVertical);
    ~KilnScrollBar() override;

    /** (this bar, the new start of the visible range) after every change of
        the visible range. */
    KilnSignals::Signal<void (KilnScrollBar*, double)> moved;

    /** The total range becomes 0 to `newEnd`; the visible range is kept
        inside it (emitting `moved` when that changed it). */
    void setRangeLimits (double newEnd);

    /** The visible range becomes [start, max (end, start)] kept inside the
        total range; `moved` when it changed. */
    void setCurrentRange (double start, double end);

    /** Recomputes the thumb and the bar's visibility from the ranges. */
    void updateThumbPosition();

    /** The step of one wheel notch. */
    void setSingleStepSize (double newStepSize) noexcept { singleStepSize = newStepSize; }

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    /** Stores the owner's wish; the bar shows only when there is something
        to scroll as well. */
    void setVisible (bool shouldBeVisible) override;
    void resized() override;

    double getRangeStart() const noexcept { return rangeStart; }
    double getRangeEnd() const noexcept { return rangeEnd; }
    double getVisibleStart() const noexcept { return visibleStart; }
    double getVisibleEnd() const noexcept { return visibleEnd; }
    int getThumbStart() const noexcept { return thumbStart; }
    int getThumbSize() const noexcept { return thumbSize; }
    int getThumbAreaSize() const noexcept { return thumbAreaSize; }
    bool isDraggingThumb() const noexcept { return draggingThumb; }
    bool isVertical() const noexcept { return vertical; }
    Painter& getPainter() noexcept { return *painter; }

private:
    struct Range
    {
        double start;
        double end;
    };
    Range constrained (double start, double end) const noexcept;
    void storeVisibleRange (const Range& range);
    int positionAlong (const juce::MouseEvent& event) const noexcept;
    int thickness() const noexcept;
    int minimumThumbSize() const noexcept;
    bool hasSomethingToScroll() const noexcept;
    void publishRecord();
    void setHot (bool isHot, bool redraw);

    std::shared_ptr<Painter> painter;
    double rangeStart = 0.0, rangeEnd = 1.0;
    double visibleStart = 0.0, visibleEnd = 1.0;
    double singleStepSize = 0.1;
    double dragStartVisibleStart = 0.0;
    int dragStartMousePos = 0, lastMousePos = 0;
    int thumbAreaStart = 0, thumbAreaSize = 0;
    int thumbStart = 0, thumbSize = 0;
    const bool vertical;
    bool draggingThumb = false;
    bool wantVisible = false;
};
