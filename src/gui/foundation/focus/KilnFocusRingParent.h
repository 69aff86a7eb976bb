#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"
#include "gui/foundation/components/KilnComponent.h"
#include "gui/foundation/focus/KilnFocusRing.h"

#include <memory>

/** The component that draws the ring around the element holding the
    keyboard focus.

    The editor keeps one over its controls for its whole life. Each timer
    tick it calls followFocus(), which takes the focused element's ring slot,
    moves this component over the element (grown by `margin` on every side)
    when the focus moved, and returns the slot to hand to the render pass
    with the frame's draw nodes. The render pass calls updateShownRing() with
    it, which gives the painter a copy of the slot's current record when it
    changed; the painter then draws the ring as a dashed outline that crawls
    along itself, one step per repaint. While a ring is focused,
    needsRedraw() asks for a repaint on every tick, which drives the crawl;
    with none it asks only once after the change.

    The component takes no mouse clicks (nor do children) and no keyboard
    focus.

    @code
    auto ring = focusRingParent->followFocus (*this);   // timer, message thread
    ...
    focusRingParent->updateShownRing (ring);            // render pass
    @endcode

    Threads: followFocus(), setFocusedRing() and needsRedraw() on the message
    thread; updateShownRing() and the painter on the render thread. They
    share only the focused slot's pointer (atomic shared-pointer load and
    store) and the slot's records, which never change once published.
*/
class KilnFocusRingParent : public KilnComponent
{
public:
    class Painter;

    /** The focused element's ring slot, or none. */
    using RingSlot = std::shared_ptr<const KilnFocusRing::DataSlot>;

    /** The space around the focused element's bounds that the ring may use. */
    static constexpr int margin = 8;

    KilnFocusRingParent();
    ~KilnFocusRingParent() override;

    //==============================================================================
    /** Message thread, each editor tick: the ring slot of JUCE's focused
        component when it lies inside `editor` and is a KilnFocusRing,
        otherwise none; stored with setFocusedRing() and returned for the
        render pass. */
    RingSlot followFocus (const juce::Component& editor);

    /** Message thread: makes `ring` the focused ring (atomic store). When it
        differs from the previous one, marks the ring changed and, when a ring
        is given, places this component over `element`'s bounds (in this
        component's parent's coordinates) grown by `margin`. */
    void setFocusedRing (RingSlot ring, const juce::Component* element);

    /** Any thread: the focused ring's slot, or none. */
    RingSlot getFocusedRing() const { return focusedRing.load(); }

    /** Message thread: true, marking the scaffold dirty, while a ring is
        focused, once after the focused ring changed, and when forced. */
    bool needsRedraw (bool force) override;

    /** Emits `enablementSignal` like every component but stays click-through
        whatever the enablement, so that it never covers the focused element. */
    void enablementChanged() override;

    //==============================================================================
    /** Render thread, each render pass, with the ring the tick handed over:
        the record to show is that ring's current record when it is still the
        focused ring, otherwise the default record (nothing drawn). When it
        differs from the one shown, the painter gets a copy and the scaffold
        is marked dirty. */
    void updateShownRing (const RingSlot& handedRing);

    Painter& getPainter() noexcept { return *painter; }

private:
    void placeOver (const juce::Component& element);

    bool ringChanged = false;
    LYRAtomicSharedPtr<const KilnFocusRing::DataSlot> focusedRing;
    KilnFocusRing::Data shownRing;
    std::shared_ptr<Painter> painter;
};
