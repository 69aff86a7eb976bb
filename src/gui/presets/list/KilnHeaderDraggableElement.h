#pragma once

#include "gui/presets/list/KilnDropSlot.h"
#include "gui/presets/list/KilnHeaderElement.h"

#include <atomic>
#include <optional>

/** The overlay of a user section's rows that shows where a dragged row
    would land: hidden except during a drag, taking no clicks and no focus.

    It keeps the drag's state (the dragged row, its uuid and the vertical
    offset since the press) and draws the drop line for slots that move the
    row (see KilnDropSlot.h).

    Threads: message thread; the painter reads the marker on the render
    thread.
*/
class KilnHeaderElement::DraggableElement : public KilnComponent
{
public:
    /** A line 3 px wide across the overlay at the marker. */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;

        std::atomic<int> markerY { 0 };
        std::atomic<bool> markerShown { false };
    };

    /** An idle overlay over `rows` (a copy of the header's list). */
    explicit DraggableElement (std::vector<std::shared_ptr<KilnPresetElement>> rows);
    ~DraggableElement() override;

    /** Starts a drag of row `row` (its position in the section) and shows
        the overlay; a section of fewer than two rows or a row outside it
        stays idle. */
    void startDrag (unsigned int row);
    /** Back to idle: hidden, not dragging, no marker. */
    void resetDrag();
    /** The drop slot for the current offset, or none. */
    std::optional<int> findSlot() const;
    /** Shows the marker at `slot` when it moves the row, hides it otherwise. */
    void showMarkerFor (std::optional<int> slot);

    bool isDragging() const noexcept { return dragging; }
    int getDraggedRow() const noexcept { return draggedRow; }
    Painter& getPainter() noexcept { return *painter; }

    int dragOffsetX = 0;
    int dragOffsetY = 0;
    std::string draggedUuid; ///< looked up again when the row is dropped

private:
    bool dragging = false;
    int draggedRow = 0;
    std::vector<std::shared_ptr<KilnPresetElement>> rows;
    std::shared_ptr<Painter> painter;
};
