/*
 * Holds the state of one row drag and draws the line where the row would land. After startDrag,
 * the owner updates the offset and passes the result of findSlot to showMarkerFor; resetDrag ends
 * the drag.
 */
#include "gui/presets/list/KilnHeaderDraggableElement.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"

namespace
{
constexpr float dropLineWidth = 3.0f;
} // namespace

void KilnHeaderElement::DraggableElement::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr || ! markerShown.load())
        return;
    SkPaint line;
    line.setStroke (true);
    line.setStrokeWidth (dropLineWidth);
    line.setColor (scaffold->findColour (KilnColourIds::brand));
    const auto y = float (markerY.load());
    canvas->drawLine (0, y, float (scaffold->bounds.width), y, line);
}

KilnHeaderElement::DraggableElement::DraggableElement (std::vector<std::shared_ptr<KilnPresetElement>> sectionRows)
    : rows (std::move (sectionRows)),
      painter (std::make_shared<Painter>())
{
    setPainter (painter);
    // The overlay lies over the rows, and their mouse events drive the drag, so clicks have to
    // pass through it.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
    resetDrag();
}

KilnHeaderElement::DraggableElement::~DraggableElement() = default;

void KilnHeaderElement::DraggableElement::startDrag (unsigned int row)
{
    if (rows.size() < 2 || row >= rows.size())
        return;
    draggedRow = int (row);
    dragging = true;
    setVisible (true);
}

void KilnHeaderElement::DraggableElement::resetDrag()
{
    setVisible (false);
    dragging = false;
    // The row and uuid are lost here, so a drop has to read them before calling this.
    draggedRow = 0;
    dragOffsetX = 0;
    dragOffsetY = 0;
    draggedUuid.clear();
    painter->markerShown.store (false);
    getScaffold()->markDirty();
}

std::optional<int> KilnHeaderElement::DraggableElement::findSlot() const
{
    std::vector<KilnRowSpan> spans;
    spans.reserve (rows.size());
    for (const auto& row : rows)
        spans.push_back ({ row->getY(), row->getHeight() });
    return findDropSlot (spans, draggedRow, dragOffsetY);
}

void KilnHeaderElement::DraggableElement::showMarkerFor (std::optional<int> slot)
{
    const bool shown = slot.has_value() && dropSlotMoves (*slot, draggedRow);
    if (shown)
    {
        const auto index = std::size_t (*slot);
        // Row tops are in the header's coordinates and the marker in the overlay's: a row at 21
        // under an overlay at 20 gives 1. The slot after the last row has no row to ask, so the
        // line goes to the overlay's bottom.
        painter->markerY.store (index < rows.size() ? rows[index]->getY() - getY() : getHeight());
    }
    // Stored after markerY, so a painter that sees the marker newly shown also sees its position.
    painter->markerShown.store (shown);
    getScaffold()->markDirty();
}
