/*
 * Turns a visible range inside a total range into thumb pixels, and mouse and wheel input back
 * into range changes. Presses beside the thumb, drags, wheel steps and the owner's own requests go
 * through setCurrentRange, which clamps the request and, only when the result differs, stores it,
 * recomputes the thumb and then emits `moved`. The thumb's pixels come from the ranges and from
 * the thumb area that resized() sets. The painter reads none of these members: it sees the last
 * published record and the hot flag.
 */
#include "gui/presets/view/KilnScrollBar.h"

#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkRRect.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t scrollBarThumbColourId = 0x01000400;
constexpr int32_t scrollBarTrackColourId = 0x01000401;
constexpr float scrollThumbCornerRadius = 4.0f;
constexpr int scrollBarWheelScale = 10;
constexpr int shortestBarWithThumbBesidesThickness = 32;

int roundedToInt (double value)
{
    return int (std::lround (value));
}

/** Each of red, green and blue moved a fifth of the way to white, alpha kept. */
uint32_t brightenedThumb (uint32_t argb)
{
    uint32_t result = argb & 0xFF000000u;
    for (int shift : { 16, 8, 0 })
    {
        // Works on the distance to white, so a channel of 0 becomes 51 while 255 stays 255; the
        // result is truncated, not rounded.
        const int channel = int ((argb >> shift) & 0xFFu);
        result |= uint32_t (int (255.0 - 0.8 * (255.0 - channel))) << shift;
    }
    return result;
}
} // namespace

//==============================================================================
void KilnScrollBar::Painter::publish (const ThumbRecord& r) noexcept
{
    // The four ints travel as floats so that one store carries them together; floats hold whole
    // numbers exactly up to 2^24, far beyond pixel sizes.
    record.store ({ float (r.thumbAreaSize), float (r.thumbStart), float (r.thumbSize), float (r.minimumThumbSize) });
}

KilnScrollBar::ThumbRecord KilnScrollBar::Painter::read() const noexcept
{
    const auto values = record.load();
    return { int (values[0]), int (values[1]), int (values[2]), int (values[3]) };
}

void KilnScrollBar::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const ThumbRecord r = read();
    // An empty thumb area leaves out the track as well as the thumb.
    if (r.thumbAreaSize < 1)
        return;
    const float width = float (scaffold->bounds.width);
    const float height = float (scaffold->bounds.height);

    SkPaint track;
    track.setColor (scaffold->findColour (scrollBarTrackColourId));
    canvas->drawRect (SkRect::MakeXYWH (0, 0, 1, height), track);

    // The rectangle is one pixel shorter than the thumb at each end: start 10 and size 20 fill 11
    // to 29. The clamps to zero keep a thumb under two pixels from giving a negative size.
    const float thumb = r.thumbAreaSize > r.minimumThumbSize ? float (r.thumbSize) : 0.0f;
    const SkRect area = vertical ? SkRect::MakeXYWH (2, float (r.thumbStart) + 1, std::max (width - 3, 0.0f), std::max (thumb - 2, 0.0f))
                                 : SkRect::MakeXYWH (float (r.thumbStart) + 1, 1, std::max (thumb - 2, 0.0f), std::max (height - 2, 0.0f));
    const uint32_t colour = scaffold->findColour (scrollBarThumbColourId);
    SkPaint fill;
    fill.setAntiAlias (true);
    fill.setColor (hot.load() ? brightenedThumb (colour) : colour);
    canvas->drawRRect (SkRRect::MakeRectXY (area, scrollThumbCornerRadius, scrollThumbCornerRadius), fill);
}

//==============================================================================
KilnScrollBar::KilnScrollBar (bool isVertical)
    : painter (std::make_shared<Painter> (isVertical)),
      vertical (isVertical)
{
    setPainter (painter);
    publishRecord();
}

KilnScrollBar::~KilnScrollBar() = default;

// Keeps the requested length and shifts the range inside the limits: with a total of 0 to 500, a
// request for 400 to 726 becomes 174 to 500. A request at least as long as the total yields the
// whole total, which also ensures that the clamp below has ordered bounds.
KilnScrollBar::Range KilnScrollBar::constrained (double start, double end) const noexcept
{
    const double length = end - start;
    if (rangeEnd - rangeStart <= length)
        return { rangeStart, rangeEnd };
    const double newStart = std::clamp (start, rangeStart, rangeEnd - length);
    return { newStart, std::max (newStart + length, newStart) };
}

void KilnScrollBar::storeVisibleRange (const Range& range)
{
    visibleStart = range.start;
    visibleEnd = range.end;
    updateThumbPosition();
    // Emitted last, so a listener that reads the bar finds the new range and thumb. A listener
    // that sets the same range again changes nothing and causes no second signal.
    moved (this, visibleStart);
}

void KilnScrollBar::setRangeLimits (double newEnd)
{
    if (rangeStart == 0.0 && rangeEnd == newEnd)
        return;
    rangeStart = 0.0;
    rangeEnd = newEnd;
    // Shrinking the total can shorten the visible range, and growing it again does not restore the
    // length: 0 to 326 cut to a total of 200 stays 0 to 200 until setCurrentRange is called.
    const Range range = constrained (visibleStart, visibleEnd);
    if (range.start != visibleStart || range.end != visibleEnd)
        storeVisibleRange (range);
    // Needed even when the visible range stayed the same, because the thumb's size and position
    // depend on the total too.
    updateThumbPosition();
}

void KilnScrollBar::setCurrentRange (double start, double end)
{
    const Range range = constrained (start, std::max (end, start));
    if (range.start != visibleStart || range.end != visibleEnd)
        storeVisibleRange (range);
}

int KilnScrollBar::thickness() const noexcept
{
    return std::min (getWidth(), getHeight());
}

int KilnScrollBar::minimumThumbSize() const noexcept
{
    return 2 * thickness();
}

bool KilnScrollBar::hasSomethingToScroll() const noexcept
{
    const double visible = visibleEnd - visibleStart;
    return rangeEnd - rangeStart > visible && visible > 0.0;
}

// With an area of 326, a total of 500 and 326 visible, the thumb is 213 long and has 113 pixels of
// travel; a visible start of 87, half of the 174 that can scroll, puts it at 57.
void KilnScrollBar::updateThumbPosition()
{
    const double total = rangeEnd - rangeStart;
    const double visible = visibleEnd - visibleStart;

    int size = total > 0.0 ? roundedToInt (thumbAreaSize * visible / total) : thumbAreaSize;
    if (size < minimumThumbSize())
        size = std::min (minimumThumbSize(), thumbAreaSize - 1);
    if (size > thumbAreaSize)
        size = thumbAreaSize;

    int start = thumbAreaStart;
    // Maps the scrollable distance onto the travel left beside the thumb, not onto the whole area,
    // so a raised minimum size still ends flush. The condition also prevents a division by zero.
    if (total > visible)
        start += roundedToInt ((thumbAreaSize - size) * (visibleStart - rangeStart) / (total - visible));

    // Calls the base class because this class's setVisible would overwrite the owner's wish. It
    // comes before the early return since a range change can show or hide the bar without moving
    // the thumb by a pixel.
    juce::Component::setVisible (wantVisible && hasSomethingToScroll());

    if (start == thumbStart && size == thumbSize)
        return;
    thumbStart = start;
    thumbSize = size;
    publishRecord();
    getScaffold()->markDirty();
}

void KilnScrollBar::publishRecord()
{
    painter->publish ({ thumbAreaSize, thumbStart, thumbSize, minimumThumbSize() });
}

//==============================================================================
int KilnScrollBar::positionAlong (const juce::MouseEvent& event) const noexcept
{
    return vertical ? event.getPosition().y : event.getPosition().x;
}

void KilnScrollBar::setHot (bool isHot, bool redraw)
{
    painter->hot.store (isHot);
    if (redraw)
        getScaffold()->markDirty();
}

void KilnScrollBar::mouseMove (const juce::MouseEvent& event)
{
    // Only stores the flag; a change made here shows at the next redraw.
    setHot (getLocalBounds().contains (event.getPosition()), false);
}

void KilnScrollBar::mouseEnter (const juce::MouseEvent&)
{
    setHot (true, true);
}

void KilnScrollBar::mouseExit (const juce::MouseEvent&)
{
    setHot (false, true);
}

void KilnScrollBar::mouseDown (const juce::MouseEvent& event)
{
    const int position = positionAlong (event);
    draggingThumb = false;
    dragStartMousePos = lastMousePos = position;
    dragStartVisibleStart = visibleStart;

    const double visible = visibleEnd - visibleStart;
    // Both ends move by one visible length, and the clamp stops the last page at the limit. This
    // branch leaves draggingThumb false, so moving the mouse afterwards does not drag.
    if (position < thumbStart)
        setCurrentRange (visibleStart - visible, visibleEnd - visible);
    else if (position < thumbStart + thumbSize)
        draggingThumb = thumbAreaSize > minimumThumbSize() && thumbAreaSize > thumbSize;
    else
        setCurrentRange (visibleStart + visible, visibleEnd + visible);
}

void KilnScrollBar::mouseDrag (const juce::MouseEvent& event)
{
    const int position = positionAlong (event);
    if (draggingThumb && position != lastMousePos && thumbSize < thumbAreaSize)
    {
        const double total = rangeEnd - rangeStart;
        const double visible = visibleEnd - visibleStart;
        // Measured from the press rather than the previous event, so rounding and clamping do not
        // add up. With 174 to scroll over 113 pixels of travel, a 10-pixel drag moves the range by
        // about 15.4.
        const double newStart = dragStartVisibleStart + (position - dragStartMousePos) * (total - visible) / (thumbAreaSize - thumbSize);
        setCurrentRange (newStart, newStart + visible);
    }
    lastMousePos = position;
}

void KilnScrollBar::mouseUp (const juce::MouseEvent&)
{
    draggingThumb = false;
    getScaffold()->markDirty();
}

void KilnScrollBar::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    double increment = scrollBarWheelScale * (vertical ? wheel.deltaY : wheel.deltaX);
    // Small deltas are raised to one whole step: 0.05 gives 0.5, which becomes 1. Zero stays zero
    // and moves nothing; a positive delta scrolls towards the start.
    if (increment < 0.0)
        increment = std::min (increment, -1.0);
    else if (increment > 0.0)
        increment = std::max (increment, 1.0);
    setCurrentRange (visibleStart - increment * singleStepSize, visibleEnd - increment * singleStepSize);
}

void KilnScrollBar::setVisible (bool shouldBeVisible)
{
    if (shouldBeVisible == wantVisible)
        return;
    wantVisible = shouldBeVisible;
    juce::Component::setVisible (wantVisible && hasSomethingToScroll());
}

void KilnScrollBar::resized()
{
    const int length = vertical ? getHeight() : getWidth();
    // For a bar 8 pixels thick the limit is 48, so a length of 40 gets an empty area at 20.
    if (length < 2 * thickness() + shortestBarWithThumbBesidesThickness)
    {
        thumbAreaStart = length / 2;
        thumbAreaSize = 0;
    }
    else
    {
        thumbAreaStart = 0;
        thumbAreaSize = length;
    }
    // Published before the thumb is recomputed, because updateThumbPosition returns without
    // publishing when start and size are unchanged, and the painter would keep the old area and
    // minimum size.
    publishRecord();
    updateThumbPosition();
}
