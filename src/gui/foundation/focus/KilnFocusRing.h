#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>

/** The base of every element that can hold the keyboard focus and show a
    focus ring: it owns the slot that holds the record describing the
    element's ring.

    The slot lives as long as the element and stands for it: the editor's
    timer hands the focused element's slot to the focus ring parent, which
    tells by the slot whether the focus moved. The record inside is
    immutable once published: the element edits a copy of its own and
    publishes it whole, and the render pass loads the record current at the
    time. Every change therefore reaches the render thread as one consistent
    record, never half written.

    @code
    auto ring = *getRingData()->load();    // message thread
    ring.visible = true;
    ring.width = 40.0f;
    ring.height = 12.0f;
    getRingData()->publish (ring);
    @endcode

    Threads: publish() on the message thread; load() on any thread (atomic
    shared-pointer load).
*/
class KilnFocusRing
{
public:
    /** What one ring looks like, in the focused element's own coordinates
        (its top left is 0, 0). */
    struct Data
    {
        /** The outlines a ring can take (the values of `shape`). */
        enum Shape
        {
            roundedRectangle = 0, ///< the rectangle grown by `outset`, corners rounded
            line = 1,             ///< one line across the rectangle's diagonal
            bracket = 2,          ///< above, down the right side with rounded corners, below
            twoLines = 3          ///< one line above the rectangle, one below
        };

        int index = -1;                             ///< the owning element's index; -1 when none owns it
        std::array<float, 4> colour { 0, 0, 0, 0 }; ///< red, green, blue, alpha (0 to 1)
        float dashOn = 4.0f;                        ///< nominal dash length
        float dashOff = 3.0f;                       ///< nominal gap length
        float outset = 3.0f;                        ///< distance of the ring outside the rectangle
        bool visible = false;                       ///< the ring is drawn
        float x = 0.0f, y = 0.0f;                   ///< the rectangle's top left
        float cornerRadius = 0.0f;                  ///< the rectangle's corner radius
        float width = 0.0f, height = 0.0f;          ///< the rectangle's size
        float strokeWidth = 2.0f;                   ///< line width
        int shape = roundedRectangle;               ///< a Shape
        juce::AffineTransform transform;            ///< applied to the whole drawing

        /** Every field equal, floats compared exactly. */
        bool operator== (const Data&) const = default;
    };

    /** The place where an element's ring record is published. */
    class DataSlot
    {
    public:
        /** A slot holding `initial`. */
        explicit DataSlot (const Data& initial);

        DataSlot (const DataSlot&) = delete;
        DataSlot& operator= (const DataSlot&) = delete;

        /** The record published last; it never changes. */
        std::shared_ptr<const Data> load() const { return record.load(); }

        /** Message thread: publishes a copy of `newRecord`, unless it equals
            the current one (then the current record stays). */
        void publish (const Data& newRecord);

    private:
        LYRAtomicSharedPtr<const Data> record;
    };

    /** A slot holding the default record owned by element `index`. */
    explicit KilnFocusRing (int index);
    virtual ~KilnFocusRing();

    KilnFocusRing (const KilnFocusRing&) = delete;
    KilnFocusRing& operator= (const KilnFocusRing&) = delete;

    /** The element's slot, the same for the element's whole life. */
    const std::shared_ptr<DataSlot>& getRingData() const noexcept { return ringData; }

private:
    std::shared_ptr<DataSlot> ringData;
};
